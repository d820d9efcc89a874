# Debian's GoogleTest libraries are built for Linux; the Windows tests build
# its sources with the program's own compiler instead.
set(COLLATZ_GOOGLETEST_SOURCE_DIR /usr/src/googletest
    CACHE PATH "GoogleTest sources, built along with the Windows tests")

# Let the project's settings below reach GoogleTest's option() calls.
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
# Windows' own threads serve GoogleTest there, not the winpthread emulation.
set(gtest_disable_pthreads ON)

add_subdirectory(${COLLATZ_GOOGLETEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL SYSTEM)
