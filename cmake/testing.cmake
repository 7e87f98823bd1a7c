# One GoogleTest executable per module, discovered by CTest before it runs.
include(GoogleTest)
find_package(GTest REQUIRED)

# latchkey_add_test(<name> SOURCES <files> [LIBS <targets>] [LABELS <labels>] [TIMEOUT <s>])
function(latchkey_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
        LATCHKEY_TEST_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets"
        LATCHKEY_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    latchkey_warnings(${name})
    if(LATCHKEY_UNOPTIMISED_TEST_CODE)
        target_compile_options(${name} PRIVATE -O0)
    endif()
    # Properties given to gtest_discover_tests lose their list separators, so they are set
    # by a file that CTest runs after discovery.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        TEST_LIST ${name}_TESTS)
    set(props ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
    file(WRITE ${props}
        "foreach(test \${${name}_TESTS})\n"
        "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"unit;${ARG_LABELS}\" "
        "TIMEOUT ${ARG_TIMEOUT} "
        "ENVIRONMENT \"SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy\")\n"
        "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, so that
# modules can land one at a time.
function(latchkey_add_present_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
                AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
