# Test programs: GoogleTest executables registered with ctest. On the Linux side
# they run directly (under the sanitizers); on the Windows side each one is run
# under Wine by scripts/wine-run.sh inside the session that
# scripts/wine-session.sh starts, one ctest entry per program.

set(ORL_GTEST_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")

function(orl_use_gtest)
    if(TARGET gtest)
        return()
    endif()
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(${ORL_GTEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()

# orl_test_program(name SOURCES files... LIBS libs... [NATIVE_ONLY] [WINDOWS_ONLY])
function(orl_test_program name)
    cmake_parse_arguments(T "NATIVE_ONLY;WINDOWS_ONLY" "" "SOURCES;LIBS" ${ARGN})
    if((T_NATIVE_ONLY AND WIN32) OR (T_WINDOWS_ONLY AND NOT WIN32))
        return()
    endif()
    orl_use_gtest()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main gtest)
    target_compile_definitions(${name} PRIVATE
        ORL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    orl_warnings(${name})
    if(WIN32)
        set_property(GLOBAL APPEND PROPERTY ORL_WINE_TESTS ${name})
    else()
        add_test(NAME native.${name} COMMAND ${name}
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
endfunction()

# Writes the ctest entries of the Windows test programs into a file that the
# Linux build's ctest includes (the Windows side is built as an external project).
function(orl_finish_test_programs)
    if(NOT WIN32)
        return()
    endif()
    get_property(tests GLOBAL PROPERTY ORL_WINE_TESTS)
    set(runner ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh)
    set(session ${ORL_SESSION_DIR})
    set(content "")
    foreach(name IN LISTS tests)
        string(APPEND content
            "add_test(wine.${name} \"${runner}\" \"${session}\" \"$<TARGET_FILE:${name}>\")\n"
            "set_tests_properties(wine.${name} PROPERTIES FIXTURES_REQUIRED wine"
            " RESOURCE_LOCK wineprefix WORKING_DIRECTORY \"$<TARGET_FILE_DIR:${name}>\")\n")
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/wine_tests.cmake CONTENT "${content}")
endfunction()
