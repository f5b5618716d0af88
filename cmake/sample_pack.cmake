# The sample pack as the setup program installs it: examples/sample-pack staged
# in build/sample-pack/ with the plug-in DLLs of the Windows build beside it, and
# packed there into data_vs360_brisa_V1060.bin. The manifest names the DLLs
# relative to itself, and they are build outputs, so the pack is made here.
# Beside the payload goes the setup.exe that ships (and is left behind as
# uninst.exe): the test build's program without its symbols and debug sections.
if(NOT ORL_WINDOWS)
    return()
endif()

find_program(ORL_MINGW_STRIP i686-w64-mingw32-strip REQUIRED)
set(ORL_SAMPLE_PACK_DIR ${CMAKE_BINARY_DIR}/sample-pack)
set(sample_payload ${ORL_SAMPLE_PACK_DIR}/data_vs360_brisa_V1060.bin)
set(test_build_setup ${CMAKE_BINARY_DIR}/windows/app/setup.exe)
set(shipped_setup ${ORL_SAMPLE_PACK_DIR}/setup.exe)
set(fixture_dir ${CMAKE_BINARY_DIR}/windows/fixtures/plugins)
set(sample_plugins orl_class_server orl_audio_filter orl_vs3_effect orl_parked_plugin
                   orl_dropped_class orl_no_exports)
set(plugin_copies)
foreach(plugin IN LISTS sample_plugins)
    list(APPEND plugin_copies COMMAND cp -p ${fixture_dir}/${plugin}.dll
         ${ORL_SAMPLE_PACK_DIR}/plugins/)
endforeach()

# Runs on every build (the DLLs come from the external project, which always
# builds); the payload is replaced only when its bytes change.
add_custom_target(sample_pack ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORL_SAMPLE_PACK_DIR}/plugins
    COMMAND cp -pR ${CMAKE_SOURCE_DIR}/examples/sample-pack/. ${ORL_SAMPLE_PACK_DIR}/
    ${plugin_copies}
    COMMAND pack pack ${ORL_SAMPLE_PACK_DIR}/manifest.toml -o ${sample_payload}.new
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sample_payload}.new ${sample_payload}
    COMMAND ${CMAKE_COMMAND} -E remove ${sample_payload}.new
    COMMAND ${ORL_MINGW_STRIP} --strip-all -o ${shipped_setup}.new ${test_build_setup}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${shipped_setup}.new ${shipped_setup}
    COMMAND ${CMAKE_COMMAND} -E remove ${shipped_setup}.new
    BYPRODUCTS ${sample_payload} ${shipped_setup}
    COMMENT "Staging and packing the sample pack in ${ORL_SAMPLE_PACK_DIR}"
    VERBATIM)
add_dependencies(sample_pack windows pack)

if(ORL_TESTS)
    # The shipped program carries no debug sections (the test build keeps them).
    add_test(NAME native.shipped_setup_is_stripped
             COMMAND sh -c "sections=$(i686-w64-mingw32-objdump -h \"$1\") && \
                            ! echo \"$sections\" | grep -q debug" check ${shipped_setup})
endif()
