# FreeType with the modules that read, hint and render a TrueType font (freetype/web_ftmodule.h),
# for SDL_ttf.
set(ft "${FREETYPE_TREE}/src")
add_library(freetype STATIC
    ${ft}/base/ftsystem.c ${ft}/base/ftinit.c ${ft}/base/ftdebug.c ${ft}/base/ftbase.c
    ${ft}/base/ftbbox.c ${ft}/base/ftbitmap.c ${ft}/base/ftglyph.c ${ft}/base/ftstroke.c
    ${ft}/autofit/autofit.c ${ft}/truetype/truetype.c ${ft}/sfnt/sfnt.c ${ft}/smooth/smooth.c)
target_include_directories(freetype
    PUBLIC "${FREETYPE_TREE}/include" PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/freetype")
target_compile_definitions(freetype PRIVATE FT2_BUILD_LIBRARY
    "FT_CONFIG_MODULES_H=<web_ftmodule.h>" "FT_CONFIG_OPTIONS_H=<web_ftoption.h>")

install(TARGETS freetype ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY "${FREETYPE_TREE}/include/" DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/freetype2
    FILES_MATCHING PATTERN "*.h" PATTERN "internal" EXCLUDE)
