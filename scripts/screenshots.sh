#!/usr/bin/env bash
# Regenerates the screenshots in docs/ from the real program on a virtual X server, once at
# 1x and once at 2x (QT_SCALE_FACTOR=2): the main window, the About window (Help clicked) and
# the message window (a limit too big for the tool, then Compute). Each picture is the
# window's own area, without the frame that a window manager adds.
#
# Clicks and keys go in through the X server's XTEST extension, as a user's would. The pictures
# in docs/ come from a bare server; --window-manager openbox takes them under a window manager
# instead, and --output puts them elsewhere, which is how the tests run the whole walk.
# usage: scripts/screenshots.sh [--window-manager none|openbox] [--output DIR] [BUILD_DIR]
#   (defaults: none, docs, build)
# Needs the packages of scripts/install-deps.sh (xvfb, x11-utils, imagemagick, python3-xlib,
# openbox).
set -euo pipefail

self=$(realpath "${BASH_SOURCE[0]}")
readonly self
readonly windowTimeout=20

fail() {
    echo "screenshots: FAILED: $*" >&2
    exit 1
}

source "$(dirname "$self")/x11-user.sh"

# Saves window $1 as $2 once two captures in a row agree, so a window still painting is
# never caught half-drawn.
capture() {
    local id=$1 file=$2 previous=${2%.png}.previous.png
    import -window "$id" "$previous"
    for _ in $(seq 50); do
        sleep 0.2
        import -window "$id" "$file"
        if cmp -s "$file" "$previous"; then
            rm -f "$previous"
            return
        fi
        mv "$file" "$previous"
    done
    rm -f "$previous"
    fail "window $id kept changing; no stable picture for $file"
}

# Inside the virtual X server: one program run, three pictures at $scale into $docs.
shootInside() {
    local program=$1 docs=$2 suffix=$3 main about message
    workDir=$(mktemp -d)
    pid=
    trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$workDir"' EXIT
    # A run writes results.txt into the current folder; keep it out of the tree.
    (cd "$workDir" && exec "$program") &
    pid=$!

    main=$(waitForWindow '3x+1')
    capture "$main" "$docs/main-window$suffix.png"

    clickAt "$main" 176 140  # Справка (Help)
    about=$(waitForWindow 'About')
    capture "$about" "$docs/about-window$suffix.png"
    clickAt "$about" 148 240  # OK, which hides the About window again

    clickAt "$main" 100 95  # into the limit box
    xtest key Control_L a
    xtest type 99999999999
    clickAt "$main" 64 140  # Вычислить (Compute)
    message=$(waitForWindow "$(basename "$program")")
    xtest move 0 0  # out of the way, so no button is caught under the pointer
    capture "$message" "$docs/message-window$suffix.png"
}

if [ "${1:-}" = --inside ]; then
    shift
    scale=$1
    shootInside "$2" "$3" "$4"
    exit
fi

windowManager=none
docs=
while [ $# -gt 0 ]; do
    case $1 in
        --window-manager) windowManager=${2-}; shift 2 ;;
        --output) docs=${2-}; shift 2 ;;
        *) break ;;
    esac
done
build=$(realpath -m "${1:-$(dirname "$self")/../build}")
program=$build/src/collatz
[ -x "$program" ] || fail "no program at $build/src/collatz; build it first"
docs=$(realpath -m "${docs:-$(dirname "$self")/../docs}")
mkdir -p "$docs"

for scale in 1 2; do
    suffix=$([ "$scale" -eq 1 ] && echo '' || echo "@${scale}x")
    QT_SCALE_FACTOR=$scale "$(dirname "$self")/virtual-display.sh" \
        --window-manager "$windowManager" --screen 2560x1600x24 \
        "$self" --inside "$scale" "$program" "$docs" "$suffix"
done
for picture in "$docs"/*-window*.png; do
    identify -format '%f %wx%h\n' "$picture"
done
