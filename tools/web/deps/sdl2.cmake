# SDL for the browser: the tree's own ready configuration header for this target
# (include/SDL_config_emscripten.h) and the files it asks for: the browser's video, audio,
# joystick, power, locale, URL and filesystem drivers; OpenGL ES 2 and software rendering;
# generic (disabled) threads, the dummy sensor and haptic drivers, the disk and dummy audio.
set(sdl "${SDL2_TREE}/src")
add_library(SDL2 STATIC
    ${sdl}/SDL.c ${sdl}/SDL_assert.c ${sdl}/SDL_dataqueue.c ${sdl}/SDL_error.c
    ${sdl}/SDL_guid.c ${sdl}/SDL_hints.c ${sdl}/SDL_list.c ${sdl}/SDL_log.c ${sdl}/SDL_utils.c
    ${sdl}/atomic/SDL_atomic.c ${sdl}/atomic/SDL_spinlock.c
    ${sdl}/audio/SDL_audio.c ${sdl}/audio/SDL_audiocvt.c ${sdl}/audio/SDL_audiodev.c
    ${sdl}/audio/SDL_audiotypecvt.c ${sdl}/audio/SDL_mixer.c ${sdl}/audio/SDL_wave.c
    ${sdl}/audio/disk/SDL_diskaudio.c ${sdl}/audio/dummy/SDL_dummyaudio.c
    ${sdl}/audio/emscripten/SDL_emscriptenaudio.c
    ${sdl}/cpuinfo/SDL_cpuinfo.c
    ${sdl}/events/SDL_clipboardevents.c ${sdl}/events/SDL_displayevents.c
    ${sdl}/events/SDL_dropevents.c ${sdl}/events/SDL_events.c ${sdl}/events/SDL_gesture.c
    ${sdl}/events/SDL_keyboard.c ${sdl}/events/SDL_keysym_to_scancode.c
    ${sdl}/events/SDL_mouse.c ${sdl}/events/SDL_quit.c ${sdl}/events/SDL_scancode_tables.c
    ${sdl}/events/SDL_touch.c ${sdl}/events/SDL_windowevents.c ${sdl}/events/imKStoUCS.c
    ${sdl}/file/SDL_rwops.c
    ${sdl}/filesystem/emscripten/SDL_sysfilesystem.c
    ${sdl}/haptic/SDL_haptic.c ${sdl}/haptic/dummy/SDL_syshaptic.c
    ${sdl}/hidapi/SDL_hidapi.c
    ${sdl}/joystick/SDL_gamecontroller.c ${sdl}/joystick/SDL_joystick.c
    ${sdl}/joystick/controller_type.c ${sdl}/joystick/emscripten/SDL_sysjoystick.c
    ${sdl}/loadso/dlopen/SDL_sysloadso.c
    ${sdl}/locale/SDL_locale.c ${sdl}/locale/emscripten/SDL_syslocale.c
    ${sdl}/misc/SDL_url.c ${sdl}/misc/emscripten/SDL_sysurl.c
    ${sdl}/power/SDL_power.c ${sdl}/power/emscripten/SDL_syspower.c
    ${sdl}/render/SDL_render.c ${sdl}/render/SDL_yuv_sw.c
    ${sdl}/render/opengles2/SDL_render_gles2.c ${sdl}/render/opengles2/SDL_shaders_gles2.c
    ${sdl}/render/software/SDL_blendfillrect.c ${sdl}/render/software/SDL_blendline.c
    ${sdl}/render/software/SDL_blendpoint.c ${sdl}/render/software/SDL_drawline.c
    ${sdl}/render/software/SDL_drawpoint.c ${sdl}/render/software/SDL_render_sw.c
    ${sdl}/render/software/SDL_rotate.c ${sdl}/render/software/SDL_triangle.c
    ${sdl}/sensor/SDL_sensor.c ${sdl}/sensor/dummy/SDL_dummysensor.c
    ${sdl}/stdlib/SDL_crc16.c ${sdl}/stdlib/SDL_crc32.c ${sdl}/stdlib/SDL_getenv.c
    ${sdl}/stdlib/SDL_iconv.c ${sdl}/stdlib/SDL_malloc.c ${sdl}/stdlib/SDL_qsort.c
    ${sdl}/stdlib/SDL_stdlib.c ${sdl}/stdlib/SDL_string.c ${sdl}/stdlib/SDL_strtokr.c
    ${sdl}/thread/SDL_thread.c ${sdl}/thread/generic/SDL_syscond.c
    ${sdl}/thread/generic/SDL_sysmutex.c ${sdl}/thread/generic/SDL_syssem.c
    ${sdl}/thread/generic/SDL_systhread.c ${sdl}/thread/generic/SDL_systls.c
    ${sdl}/timer/SDL_timer.c ${sdl}/timer/unix/SDL_systimer.c
    ${sdl}/video/SDL_RLEaccel.c ${sdl}/video/SDL_blit.c ${sdl}/video/SDL_blit_0.c
    ${sdl}/video/SDL_blit_1.c ${sdl}/video/SDL_blit_A.c ${sdl}/video/SDL_blit_N.c
    ${sdl}/video/SDL_blit_auto.c ${sdl}/video/SDL_blit_copy.c ${sdl}/video/SDL_blit_slow.c
    ${sdl}/video/SDL_bmp.c ${sdl}/video/SDL_clipboard.c ${sdl}/video/SDL_egl.c
    ${sdl}/video/SDL_fillrect.c ${sdl}/video/SDL_pixels.c ${sdl}/video/SDL_rect.c
    ${sdl}/video/SDL_shape.c ${sdl}/video/SDL_stretch.c ${sdl}/video/SDL_surface.c
    ${sdl}/video/SDL_video.c ${sdl}/video/SDL_vulkan_utils.c ${sdl}/video/SDL_yuv.c
    ${sdl}/video/yuv2rgb/yuv_rgb.c
    ${sdl}/video/emscripten/SDL_emscriptenevents.c
    ${sdl}/video/emscripten/SDL_emscriptenframebuffer.c
    ${sdl}/video/emscripten/SDL_emscriptenmouse.c
    ${sdl}/video/emscripten/SDL_emscriptenopengles.c
    ${sdl}/video/emscripten/SDL_emscriptenvideo.c)
target_include_directories(SDL2 PUBLIC "${SDL2_TREE}/include"
    PRIVATE "${SDL2_TREE}/src/video/khronos")
# The flags SDL's own build gives this target.
target_compile_options(SDL2 PRIVATE -fno-strict-aliasing -fvisibility=hidden
    -Wno-warn-absolute-paths)

file(GLOB sdl_headers "${SDL2_TREE}/include/*.h")
install(TARGETS SDL2 ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${sdl_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/SDL2)
