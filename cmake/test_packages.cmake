# Whether the packages the tests and the benchmarks need are installed, asked
# quietly: COLLATZ_TEST_PACKAGES_FOUND and COLLATZ_BENCHMARK_PACKAGES_FOUND.
# The directories that build them ask again, as required.
if(WIN32)
  # GoogleTest is built from Debian's sources, and the tests run under Wine.
  if(EXISTS /usr/src/googletest/CMakeLists.txt AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(COLLATZ_TEST_PACKAGES_FOUND ON)
  else()
    set(COLLATZ_TEST_PACKAGES_FOUND OFF)
  endif()
  # The Windows timing drivers need nothing beyond the tool.
  set(COLLATZ_BENCHMARK_PACKAGES_FOUND ON)
else()
  find_package(GTest QUIET)
  find_package(Qt6 QUIET COMPONENTS Test)
  if(GTest_FOUND AND Qt6Test_FOUND)
    set(COLLATZ_TEST_PACKAGES_FOUND ON)
  else()
    set(COLLATZ_TEST_PACKAGES_FOUND OFF)
  endif()
  find_package(benchmark QUIET)
  set(COLLATZ_BENCHMARK_PACKAGES_FOUND ${benchmark_FOUND})
endif()
if(NOT COLLATZ_TEST_PACKAGES_FOUND)
  message(STATUS "GoogleTest, Qt Test or Wine missing: the tests are left out unless -DBUILD_TESTING=ON")
endif()
if(NOT COLLATZ_BENCHMARK_PACKAGES_FOUND)
  message(STATUS "Google Benchmark missing: the benchmarks are left out unless -DCOLLATZ_BUILD_BENCHMARKS=ON")
endif()
