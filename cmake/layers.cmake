# One library per layer, linked only downward: toolkit, archive, engine, pages,
# then the program. A layer's headers are reached as "<folder>/name.h" through
# the include directory that its library publishes (a link to its folder in the
# build tree), never through the source root, so a file can include only from
# its own layer and the layers its library links: a wrong-way include does not
# compile.

# orl_layer_library(target FOLDER folder [SOURCES files...] [USES libraries...])
function(orl_layer_library target)
    cmake_parse_arguments(L "" "FOLDER" "SOURCES;USES" ${ARGN})
    add_library(${target} STATIC ${L_SOURCES})
    set(published ${CMAKE_BINARY_DIR}/layers/${L_FOLDER})
    if(NOT EXISTS ${published}/${L_FOLDER})
        file(MAKE_DIRECTORY ${published})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${L_FOLDER} ${published}/${L_FOLDER} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${published})
    target_link_libraries(${target} PUBLIC ${L_USES})
    orl_warnings(${target})
endfunction()
