# SDL_image with its bundled decoders: PNG through stb_image (saving through miniz), SVG through
# nanosvg. Every format's file is compiled, since the format table names each one's functions;
# those left off compile to stubs that decline.
set(img "${SDL2_IMAGE_TREE}")
add_library(SDL2_image STATIC
    ${img}/IMG.c ${img}/IMG_WIC.c ${img}/IMG_avif.c ${img}/IMG_bmp.c ${img}/IMG_gif.c
    ${img}/IMG_jpg.c ${img}/IMG_jxl.c ${img}/IMG_lbm.c ${img}/IMG_pcx.c ${img}/IMG_png.c
    ${img}/IMG_pnm.c ${img}/IMG_qoi.c ${img}/IMG_stb.c ${img}/IMG_svg.c ${img}/IMG_tga.c
    ${img}/IMG_tif.c ${img}/IMG_webp.c ${img}/IMG_xcf.c ${img}/IMG_xpm.c ${img}/IMG_xv.c
    ${img}/IMG_xxx.c)
target_include_directories(SDL2_image PUBLIC "${img}")
target_link_libraries(SDL2_image PRIVATE SDL2)
target_compile_definitions(SDL2_image PRIVATE BUILD_SDL USE_STBIMAGE LOAD_PNG LOAD_SVG
    SDL_IMAGE_SAVE_PNG=1 SDL_IMAGE_SAVE_JPG=0)

install(TARGETS SDL2_image ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES "${img}/SDL_image.h" DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/SDL2)
