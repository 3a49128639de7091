find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(PNG REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
if(GVN_BENCH)
  find_package(benchmark REQUIRED)
endif()
include(GoogleTest)

# gvn_add_test(NAME SOURCES... [LIBS libs...])
# One GoogleTest program in bin/, its cases registered with CTest one by one.
# Tests run in their own scratch directory under the build tree.
function(gvn_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    GVN_SHARED_DATA_DIR="${GVN_SHARED_DATA_DIR}"
    GVN_SHARE_DIR="${GVN_SHARE_DIR}"
    GVN_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    GVN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(work ${CMAKE_BINARY_DIR}/testwork/${name})
  file(MAKE_DIRECTORY ${work})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${work} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "GVN_TEST_WORK=${work}")
endfunction()

# gvn_add_bench(NAME SOURCES... [LIBS libs...])
function(gvn_add_bench name)
  if(NOT GVN_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES} ${B_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    GVN_SHARED_DATA_DIR="${GVN_SHARED_DATA_DIR}"
    GVN_SHARE_DIR="${GVN_SHARE_DIR}")
  # Benchmarks copy the shipped season files from <build>/share.
  add_dependencies(${name} gvn_shipped_data)
endfunction()
