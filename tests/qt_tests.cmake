tintomat_add_test(preview_command_test
    SOURCES preview_command_test.cpp
    LIBS tintomat_preview tintomat_platform Qt6::Test)
tintomat_add_test(platform_test
    SOURCES platform_test.cpp
    LIBS tintomat_platform Qt6::Test)
tintomat_add_test(form1_test
    SOURCES form1_test.cpp
    LIBS tintomat_window Qt6::Test)
tintomat_add_test(form1_editing_test
    SOURCES form1_editing_test.cpp
    LIBS tintomat_window Qt6::Test)
tintomat_add_test(page_file_test
    SOURCES page_file_test.cpp
    LIBS tintomat_files Qt6::Test)
