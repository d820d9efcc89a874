# Cross-builds the native Windows x64 program with Debian's mingw-w64 (posix
# threads, for std::thread and friends), and runs what it builds under Wine:
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTarget x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwTarget}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTarget}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTarget}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTarget})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++, libgcc and winpthread linked in: each program is one file that
# starts on a bare Windows, with no DLL of the compiler's beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian puts the 64-bit loader outside PATH when the 32-bit one is missing.
find_program(COLLATZ_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(COLLATZ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_CURRENT_LIST_DIR}/wine-emulator.sh ${COLLATZ_WINE} ${CMAKE_BINARY_DIR}/wine-prefix)
endif()
