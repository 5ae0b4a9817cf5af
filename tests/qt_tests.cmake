tintomat_add_test(preview_command_test
    SOURCES preview_command_test.cpp
    LIBS tintomat_preview tintomat_widgets Qt6::Test)
# The tests' own maps: sound ones made by StormLib, damaged ones by a small writer of their own.
add_library(tintomat_test_archives STATIC support/archive_maker.cpp)
target_include_directories(tintomat_test_archives PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
    ${STORMLIB_INCLUDE})
target_link_libraries(tintomat_test_archives PUBLIC ${STORMLIB} GTest::gtest)
tintomat_add_test(map_archive_test
    SOURCES map_archive_test.cpp
    LIBS tintomat_maps tintomat_test_archives GTest::gtest_main Qt6::Core)
tintomat_add_test(page_view_test
    SOURCES page_view_test.cpp
    LIBS tintomat_pageview Qt6::Test)
tintomat_add_test(form1_test
    SOURCES form1_test.cpp
    LIBS tintomat_window Qt6::Test)
tintomat_add_test(form1_editing_test
    SOURCES form1_editing_test.cpp
    LIBS tintomat_window Qt6::Test)
tintomat_add_test(page_file_test
    SOURCES page_file_test.cpp
    LIBS tintomat_files Qt6::Test)
add_executable(termination_child termination_child.cpp)
target_link_libraries(termination_child PRIVATE tintomat_window)
set_target_properties(termination_child PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/programs/termination_child)
tintomat_add_test(termination_test
    SOURCES termination_test.cpp
    LIBS Qt6::Test)
target_compile_definitions(termination_test PRIVATE
    TERMINATION_CHILD="$<TARGET_FILE:termination_child>")
add_dependencies(termination_test termination_child)
tintomat_add_test(form1_real_input_test
    SOURCES form1_real_input_test.cpp
    LIBS tintomat_window Qt6::Test)
# The built program run as a script runs it, for every test that runs it.
add_library(tintomat_test_programs STATIC support/program_run.cpp)
target_include_directories(tintomat_test_programs PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
tintomat_add_test(command_line_test
    SOURCES command_line_test.cpp
    LIBS tintomat_colorcode tintomat_converter tintomat_page tintomat_test_programs util
        GTest::gtest_main)
target_compile_definitions(command_line_test PRIVATE TINTOMAT_EXECUTABLE="$<TARGET_FILE:tintomat>")
add_dependencies(command_line_test tintomat)
tintomat_add_test(po_files_test
    SOURCES po_files_test.cpp
    LIBS tintomat_test_programs GTest::gtest_main)
target_compile_definitions(po_files_test PRIVATE TINTOMAT_EXECUTABLE="$<TARGET_FILE:tintomat>")
add_dependencies(po_files_test tintomat)
tintomat_add_test(map_save_command_test
    SOURCES map_save_command_test.cpp
    LIBS tintomat_test_archives tintomat_test_programs GTest::gtest_main)
target_compile_definitions(map_save_command_test PRIVATE
    TINTOMAT_EXECUTABLE="$<TARGET_FILE:tintomat>")
add_dependencies(map_save_command_test tintomat)
tintomat_add_test(map_archive_data_test
    SOURCES map_archive_data_test.cpp
    LIBS tintomat_test_archives tintomat_test_programs GTest::gtest_main)
target_compile_definitions(map_archive_data_test PRIVATE
    TINTOMAT_EXECUTABLE="$<TARGET_FILE:tintomat>")
add_dependencies(map_archive_data_test tintomat)
tintomat_add_test(game_preview_test
    SOURCES game_preview_test.cpp
    LIBS tintomat_window tintomat_test_programs Qt6::Test)
target_compile_definitions(game_preview_test PRIVATE TINTOMAT_EXECUTABLE="$<TARGET_FILE:tintomat>")
add_dependencies(game_preview_test tintomat)
tintomat_add_test(text_box_test
    SOURCES text_box_test.cpp
    LIBS tintomat_textbox Qt6::Test)
tintomat_add_test(accessibility_test
    SOURCES accessibility_test.cpp
    LIBS tintomat_window Qt6::Test)
tintomat_add_test(main_text_menu_test
    SOURCES main_text_menu_test.cpp
    LIBS tintomat_window Qt6::Test)
tintomat_add_test(map_strings_test
    SOURCES map_strings_test.cpp
    LIBS tintomat_window tintomat_cli Qt6::Test)
tintomat_add_test(map_archive_window_test
    SOURCES map_archive_window_test.cpp
    LIBS tintomat_window tintomat_maps tintomat_test_archives Qt6::Test)
tintomat_add_test(map_inline_window_test
    SOURCES map_inline_window_test.cpp
    LIBS tintomat_window tintomat_maps tintomat_test_archives Qt6::Test)
tintomat_add_test(gradient_workshop_test
    SOURCES gradient_workshop_test.cpp
    LIBS tintomat_window Qt6::Test)

# The web edition (make web builds it in build/web): its module against this command line, and
# its page in Debian's Chromium. Node.js runs both, with the tools pinned in web/tests.
option(TINTOMAT_WEB_TESTS "Test the web edition's module and page" ON)
if(TINTOMAT_WEB_TESTS)
    find_program(NODE node REQUIRED)
    set(TINTOMAT_WEB_PAGE ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "The web edition's page")
    # Once make web has made its build, building this one keeps the page up to date too.
    set(TINTOMAT_WEB_BUILD ${PROJECT_SOURCE_DIR}/build/wasm)
    if(EXISTS ${TINTOMAT_WEB_BUILD}/build.ninja)
        add_custom_target(web_edition ALL
            COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                ${CMAKE_COMMAND} --build ${TINTOMAT_WEB_BUILD}
            USES_TERMINAL)
    endif()
    add_test(NAME web_module_writes_what_the_command_line_writes
        COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/web/tests/differential.mjs
            ${TINTOMAT_WEB_PAGE}/tintomat.mjs $<TARGET_FILE:tintomat>)
    add_test(NAME web_page_in_chromium
        COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/web/tests/page.mjs ${TINTOMAT_WEB_PAGE}
            $<TARGET_FILE:tintomat>
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/web/tests)
    add_test(NAME web_module_in_node
        COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/web/tests/module.mjs ${TINTOMAT_WEB_PAGE}/tintomat.mjs)
endif()
tintomat_add_test(check_json_test
    SOURCES check_json_test.cpp
    LIBS tintomat_json tintomat_test_programs GTest::gtest_main)
target_compile_definitions(check_json_test PRIVATE TINTOMAT_EXECUTABLE="$<TARGET_FILE:tintomat>"
    TINTOMAT_MANUAL_SOURCE="${PROJECT_SOURCE_DIR}/data/tintomat.1.scd")
add_dependencies(check_json_test tintomat)
tintomat_add_test(tool_windows_test
    SOURCES tool_windows_test.cpp
    LIBS tintomat_window Qt6::Test)
tintomat_add_test(window_placement_test
    SOURCES window_placement_test.cpp
    LIBS tintomat_toolwindow GTest::gtest_main)
tintomat_add_test(level_commands_test
    SOURCES level_commands_test.cpp
    LIBS tintomat_test_programs GTest::gtest_main)
target_compile_definitions(level_commands_test PRIVATE TINTOMAT_EXECUTABLE="$<TARGET_FILE:tintomat>")
add_dependencies(level_commands_test tintomat)
tintomat_add_test(preview_levels_test
    SOURCES preview_levels_test.cpp
    LIBS tintomat_gamepreview tintomat_placeholders Qt6::Test)
tintomat_add_test(map_levels_window_test
    SOURCES map_levels_window_test.cpp
    LIBS tintomat_window Qt6::Test)
tintomat_add_test(table_fix_test
    SOURCES table_fix_test.cpp
    LIBS tintomat_test_archives tintomat_test_programs GTest::gtest_main)
target_compile_definitions(table_fix_test PRIVATE TINTOMAT_EXECUTABLE="$<TARGET_FILE:tintomat>")
add_dependencies(table_fix_test tintomat)
tintomat_add_test(po_reader_differential_test
    SOURCES po_reader_differential_test.cpp
    LIBS tintomat_po tintomat_stringtable GTest::gtest_main Qt6::Core)
