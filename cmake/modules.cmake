# Shared compile settings and the helper that turns a folder into a static library.

add_library(platform_flags INTERFACE)
target_include_directories(platform_flags INTERFACE ${PROJECT_SOURCE_DIR})
# Determinism: no fused multiply-add contraction, no fast-math.
target_compile_options(platform_flags INTERFACE -Wall -Wextra -ffp-contract=off -fno-fast-math)
target_link_libraries(platform_flags INTERFACE Threads::Threads)
if(ZEPH_SANITIZE)
  target_compile_options(platform_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(platform_flags INTERFACE -fsanitize=address,undefined)
endif()

# zeph_library(<target> DIRS <folder>... [DEPS <target>...])
# Every .cpp under the folders (recursively) becomes part of the library.
function(zeph_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC platform_flags ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE platform_flags ${ARG_DEPS})
  endif()
endfunction()

# zeph_test_binary(<target> DIRS <folder>... DEPS <target>...)
function(zeph_test_binary target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Suites named *SlowTest (processes forked and killed, long waits) carry the label "slow", so
  # that `ctest -LE slow` leaves them out; ./test.sh runs them all.
  # Test names are the ones gtest lists (parameterised cases through their name generators); the
  # printed parameter values are left out of them.
  gtest_discover_tests(${target} TEST_FILTER "-*SlowTest.*" NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120)
  gtest_discover_tests(${target} TEST_FILTER "*SlowTest.*" NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120 LABELS slow)
endfunction()
