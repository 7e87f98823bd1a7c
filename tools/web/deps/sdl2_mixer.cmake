# SDL_mixer for sound the game synthesises and hands over as raw samples: the channel mixer and
# its effects, and the WAVE, AIFF and VOC chunk loaders it always carries; no music decoder.
set(mix "${SDL2_MIXER_TREE}/src")
add_library(SDL2_mixer STATIC
    ${mix}/mixer.c ${mix}/music.c ${mix}/utils.c ${mix}/effect_position.c
    ${mix}/effect_stereoreverse.c ${mix}/effects_internal.c
    ${mix}/codecs/load_aiff.c ${mix}/codecs/load_voc.c)
target_include_directories(SDL2_mixer PUBLIC "${SDL2_MIXER_TREE}/include"
    PRIVATE "${mix}" "${mix}/codecs")
target_link_libraries(SDL2_mixer PRIVATE SDL2)
target_compile_definitions(SDL2_mixer PRIVATE BUILD_SDL)

install(TARGETS SDL2_mixer ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES "${SDL2_MIXER_TREE}/include/SDL_mixer.h"
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/SDL2)
