#!/usr/bin/env bash
# Installs everything the build, the tool, the tests and the benchmarks need on Debian 12,
# on Linux and cross-built for Windows.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libcli11-dev libboost-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libxcb1-dev libsm-dev fonts-liberation xvfb xauth x11-utils imagemagick openbox xdotool
  dbus-daemon dbus-bin dbus-session-bus-common
  valgrind
  desktop-file-utils appstream dpkg-dev file python3-xlib
  g++-mingw-w64-x86-64-posix googletest wine wine64 nsis
  openbox xdotool fonts-wine
  sway wtype jq qt6-wayland
  at-spi2-core python3-pyatspi
  libopenmpi-dev openmpi-bin strace
  ocl-icd-opencl-dev opencl-c-headers opencl-clhpp-headers pocl-opencl-icd clinfo
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev zlib1g-dev fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
