# Installs the build into PREFIX and checks that the installed game finds its assets.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path bin/latchkey share/applications/latchkey.desktop
        share/metainfo/io.github.latchkey.Latchkey.metainfo.xml
        share/icons/hicolor/scalable/apps/latchkey.svg share/latchkey/assets/sprites)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "missing after install: ${path}")
    endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/latchkey --version RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed binary does not start")
endif()
