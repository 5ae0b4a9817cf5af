# One place that decides how a test runs: headless, with a pinned locale, and with sanitizer
# reports that fail the run. Each test has a folder of its own for its program and its settings:
# the window writes its page beside the program and keeps its settings, and tests run side by
# side would otherwise meet in them.
function(tintomat_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/programs/${name})
    # Every run starts with no settings, as a first start does: what an earlier run kept (a
    # window's size and place) must not decide what this one sees.
    add_test(NAME ${name}_settings_cleared
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/test-config/${name})
    set_tests_properties(${name}_settings_cleared PROPERTIES FIXTURES_SETUP ${name}_settings)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED ${name}_settings
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/test-config/${name};LC_ALL=C.UTF-8;LANG=C.UTF-8;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# A test that runs away is stopped after five minutes. The limit is ctest's default rather than
# each test's own property, so that `ctest --timeout` can lower it for a run that expects
# looping programs.
file(WRITE ${PROJECT_BINARY_DIR}/DartConfiguration.tcl "TimeOut: 300\n")
