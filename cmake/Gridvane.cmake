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

# gvn_add_fuzz_target(NAME SOURCES... [LIBS libs...])
# A fuzz harness (LLVMFuzzerTestOneInput) for one reader of outside bytes. Every build links it
# with the replay driver into bin/NAME_fuzz_replay; CTest replays tests/fuzz/corpus/NAME/ through
# it as one test, and every kept crasher of tests/fuzz/crashers/NAME/ as a test of its own. With
# GVN_FUZZ under clang it is also linked with libFuzzer into bin/NAME_fuzz, one of the targets
# that gvn_fuzz_targets builds.
set(GVN_FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
if(GVN_FUZZ_TARGETS AND NOT TARGET gvn_fuzz_targets)
  add_custom_target(gvn_fuzz_targets)
endif()
function(gvn_add_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  set(sources ${F_SOURCES} ${F_UNPARSED_ARGUMENTS})
  add_executable(${name}_fuzz_replay ${sources} ${GVN_FUZZ_DIR}/replay_main.cpp)
  target_link_libraries(${name}_fuzz_replay PRIVATE ${F_LIBS})
  target_include_directories(${name}_fuzz_replay PRIVATE ${CMAKE_SOURCE_DIR})

  set(corpus ${GVN_FUZZ_DIR}/corpus/${name})
  add_test(NAME fuzz_replay.${name}.corpus COMMAND ${name}_fuzz_replay ${corpus})
  file(GLOB crashers CONFIGURE_DEPENDS ${GVN_FUZZ_DIR}/crashers/${name}/*)
  foreach(crasher ${crashers})
    get_filename_component(crasher_name ${crasher} NAME)
    add_test(NAME fuzz_replay.${name}.crasher.${crasher_name} COMMAND ${name}_fuzz_replay ${crasher})
  endforeach()

  if(GVN_FUZZ_TARGETS)
    add_executable(${name}_fuzz ${sources})
    target_link_libraries(${name}_fuzz PRIVATE ${F_LIBS})
    target_include_directories(${name}_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    add_dependencies(gvn_fuzz_targets ${name}_fuzz)
  endif()
endfunction()
