# SDL_ttf over the FreeType above, without HarfBuzz shaping.
add_library(SDL2_ttf STATIC "${SDL2_TTF_TREE}/SDL_ttf.c")
target_include_directories(SDL2_ttf PUBLIC "${SDL2_TTF_TREE}")
target_link_libraries(SDL2_ttf PRIVATE SDL2 freetype)
target_compile_definitions(SDL2_ttf PRIVATE BUILD_SDL TTF_USE_HARFBUZZ=0)

install(TARGETS SDL2_ttf ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES "${SDL2_TTF_TREE}/SDL_ttf.h" DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/SDL2)
