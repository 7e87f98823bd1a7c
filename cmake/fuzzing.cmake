# The libFuzzer build: clang only. Every library is instrumented for coverage and built with
# AddressSanitizer and UndefinedBehaviorSanitizer; only the fuzz executables link the fuzzer's
# own main().
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LATCHKEY_FUZZ needs clang (configure with CXX=clang++), "
        "found ${CMAKE_CXX_COMPILER_ID}")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# The shared warning set names a few GCC-only warnings; clang would refuse them under -Werror.
add_compile_options(-Wno-unknown-warning-option)
# One simulated ad class answers the calls of both networks' interfaces; which members override
# differs between them, which clang would flag in each instantiation.
add_compile_options(-Wno-inconsistent-missing-override)

# latchkey_add_fuzzer(<name> SOURCES <files> LIBS <targets>)
function(latchkey_add_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    latchkey_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY LATCHKEY_FUZZERS ${name})
endfunction()
