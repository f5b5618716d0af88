# Options and compiler settings shared by the Windows and the Linux builds.
option(ORL_TESTS "Build the test programs" ON)

if(WIN32)
    # No MinGW run-time DLLs beside our programs.
    add_link_options(-static -static-libgcc -static-libstdc++)
    # C99 formatted output on both sides, so numbers print alike.
    add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 __USE_MINGW_ANSI_STDIO=1)
else()
    option(ORL_SANITIZE "Build the Linux side with AddressSanitizer and UBSan" ON)
    option(ORL_WINDOWS "Also cross-build the Windows side and run its tests under Wine" ON)
    option(ORL_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
    option(ORL_BENCH "Build the benchmarks (needs Google Benchmark)" ON)
    if(ORL_SANITIZE)
        add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)
        add_link_options(-fsanitize=address,undefined)
    endif()
endif()

# Warnings are errors in our own code (not in third-party code built beside it).
function(orl_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
