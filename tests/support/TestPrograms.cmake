# One test program per folder under tests/: tests/engine/core/*.cpp -> test_engine_core.
# bw_test_dir(dir MAIN main.cpp LIBS libs...), dir relative to tests/.
find_package(GTest REQUIRED)
include(GoogleTest)

get_filename_component(BW_TESTS_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

function(bw_test_dir dir)
  cmake_parse_arguments(T "" "MAIN" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${BW_TESTS_ROOT}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${dir}")
  add_executable(${tname} ${srcs} ${T_MAIN})
  target_include_directories(${tname} PRIVATE ${BW_TESTS_ROOT})
  target_link_libraries(${tname} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Threads::Threads)
  if(EMSCRIPTEN)
    # Under node: the machine's own files (temporary folders, the test art) and an exit code.
    target_link_options(${tname} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
  endif()
  gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
