# Helpers shared by every layer of the project.

# Warnings for project code only (Qt's and Qwt's headers are system headers).
function(orv_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# A static library made of every source below the current folder, excluding
# the folders listed after EXCLUDE (relative to the current folder).
#   orv_add_layer(NAME <target> [EXCLUDE dir...] [LIBS lib...] [INCLUDE_ROOT dir])
function(orv_add_layer)
    cmake_parse_arguments(ARG "" "NAME;INCLUDE_ROOT" "EXCLUDE;LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.ui"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    foreach(dir IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
    endforeach()
    add_library(${ARG_NAME} STATIC ${sources})
    if(ARG_INCLUDE_ROOT)
        target_include_directories(${ARG_NAME} PUBLIC "${ARG_INCLUDE_ROOT}")
    endif()
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LIBS})
    orv_set_warnings(${ARG_NAME})
endfunction()

# Every test runs offscreen, with its own settings and runtime folders (the
# test main makes them), and stops at the first sanitizer report.
set(ORV_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp"
    "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/tsan.supp")

# QFINDTESTDATA looks for data beside the test's source file; a compiler
# launcher may hand the compiler relative source paths (ccache's base_dir),
# which Qt then reads against the folder the compiler ran in.
function(orv_set_test_data_root name)
    target_compile_definitions(${name} PRIVATE QT_TESTCASE_BUILDDIR="${CMAKE_CURRENT_BINARY_DIR}")
endfunction()

# One QtTest executable registered with CTest.
#   orv_add_test(<name> SOURCES src... LIBS lib...)
function(orv_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE OrvTestSupport ${ARG_LIBS})
    orv_set_test_data_root(${name})
    orv_set_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ORV_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()

# One QtTest executable that needs a real X server (drags between widgets,
# popup menus, pointer grabs): it runs on a virtual X server of its own
# (run-on-virtual-display.sh), and its test main (ORV_DISPLAY_TEST_MAIN) selects
# the xcb platform. Where Xvfb is missing the test is still registered, and fails: a test
# that cannot run must never pass or skip (scripts/install-deps.sh --display
# installs what it needs).
#   orv_add_display_test(<name> SOURCES src... LIBS lib...)
find_program(ORV_XVFB Xvfb)
function(orv_add_display_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE OrvTestSupport ${ARG_LIBS})
    orv_set_test_data_root(${name})
    orv_set_warnings(${name})
    if(ORV_XVFB)
        add_test(NAME ${name} COMMAND "${CMAKE_SOURCE_DIR}/cmake/run-on-virtual-display.sh" "$<TARGET_FILE:${name}>")
    else()
        add_test(NAME ${name} COMMAND sh -c
                 "echo 'Xvfb was not found when the build was configured: run scripts/install-deps.sh --display, then cmake again' >&2; exit 1")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ORV_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()

# One test per tst_*.cpp file of the current folder, each linked with LIBS and
# named after its folder below tests/ (tests/statemachine/Common/tst_x.cpp is
# statemachine_Common_tst_x); each display_*.cpp file is a display test
# (orv_add_display_test) named the same way.
#   orv_add_tests_in_folder(LIBS lib...)
function(orv_add_tests_in_folder)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" prefix "${folder}")
    file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
    foreach(src IN LISTS tests)
        get_filename_component(base "${src}" NAME_WE)
        orv_add_test(${prefix}_${base} SOURCES "${src}" LIBS ${ARG_LIBS})
    endforeach()
    file(GLOB display_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/display_*.cpp")
    foreach(src IN LISTS display_tests)
        get_filename_component(base "${src}" NAME_WE)
        orv_add_display_test(${prefix}_${base} SOURCES "${src}" LIBS ${ARG_LIBS})
    endforeach()
endfunction()
