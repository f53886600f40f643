# One library target per source folder. Sources are globbed so that adding a file to a folder
# needs no edit here; CONFIGURE_DEPENDS re-globs on every build.
#
#   globe_library(engine_core DIR engine/core DEPS ...)
#   globe_test(test_engine_core DIR tests/engine/core DEPS engine_core ...)
#
# Component types register themselves with static initialisers in their own source files, which a
# static-library link would drop when nothing else in the file is referenced. Project libraries
# are therefore shared libraries, always loaded (--no-as-needed), so every registration runs.


function(globe_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;SYSTEM_DEPS" ${ARGN})
  # The folder's own sources and its detail/ folder; other subfolders are targets of their own.
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.cpp
                                   ${PROJECT_SOURCE_DIR}/${ARG_DIR}/detail/*.cpp)
  if(srcs)
    add_library(${name} SHARED ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  else()
    # A folder that has no sources yet still takes part in the dependency graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  endif()
endfunction()

function(globe_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} engine_testing GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests find their fixture files next to their sources.
  target_compile_definitions(${name} PRIVATE GLOBE_TEST_DIR="${PROJECT_SOURCE_DIR}/${ARG_DIR}"
                                             GLOBE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()
