find_package(GTest REQUIRED)
include(GoogleTest)

# tavelnor_add_test(NAME LIBS lib... SOURCES src...): one GoogleTest executable, its cases
# registered with CTest one by one, run in a fixed locale from the folder of the built programs.
function(tavelnor_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    PROPERTIES ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8;XDG_STATE_HOME=${PROJECT_BINARY_DIR}/test-state"
    DISCOVERY_TIMEOUT 60)
endfunction()
