# SQLite as its one-file amalgamation, made by the tree's own host makefile (gcc and tclsh),
# which needs no configure step, then compiled for the web small: the game's store is used
# from the main thread only and loads no extensions.
set(amalgamation "${CMAKE_CURRENT_BINARY_DIR}/sqlite3")
add_custom_command(
    OUTPUT ${amalgamation}/sqlite3.c ${amalgamation}/sqlite3.h ${amalgamation}/sqlite3ext.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${amalgamation}
    COMMAND make -s -C ${amalgamation} -f "${SQLITE3_TREE}/Makefile.linux-gcc"
        "TOP=${SQLITE3_TREE}" sqlite3.c
    COMMENT "Making the SQLite amalgamation"
    VERBATIM)
add_library(sqlite3 STATIC ${amalgamation}/sqlite3.c)
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
# Small, as the web compiler makes it at -Os (where it also stops inlining functions whole).
target_compile_options(sqlite3 PRIVATE -Os -fno-inline-functions -fno-exceptions)

install(TARGETS sqlite3 ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${amalgamation}/sqlite3.h ${amalgamation}/sqlite3ext.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
