# The Linux build drives the Windows cross build as an external project, so one
# configure, one build and one ctest run cover both sides.
if(NOT ORL_WINDOWS)
    return()
endif()
include(ExternalProject)

set(ORL_WINDOWS_BUILD_DIR ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(windows
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${ORL_WINDOWS_BUILD_DIR}
    CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchain-mingw-i686.cmake
        -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
        -DORL_TESTS=${ORL_TESTS}
        -DORL_SESSION_DIR=${CMAKE_BINARY_DIR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_CONFIGURE ON
    USES_TERMINAL_BUILD ON)

if(ORL_TESTS)
    # The Wine prefix, server and virtual display live for the whole ctest run.
    add_test(NAME wine.session.start
             COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-session.sh start ${CMAKE_BINARY_DIR})
    add_test(NAME wine.session.stop
             COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-session.sh stop ${CMAKE_BINARY_DIR})
    set_tests_properties(wine.session.start PROPERTIES FIXTURES_SETUP wine)
    set_tests_properties(wine.session.stop PROPERTIES FIXTURES_CLEANUP wine)

    set(wine_tests ${ORL_WINDOWS_BUILD_DIR}/wine_tests.cmake)
    file(WRITE ${CMAKE_BINARY_DIR}/include_wine_tests.cmake
        "if(EXISTS \"${wine_tests}\")\n"
        "  include(\"${wine_tests}\")\n"
        "else()\n"
        "  add_test(wine.not-built \"${CMAKE_COMMAND}\" -E false)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
                 ${CMAKE_BINARY_DIR}/include_wine_tests.cmake)
endif()
