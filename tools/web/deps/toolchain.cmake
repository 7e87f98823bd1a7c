# Compiles for the web with the web toolchain's clang itself instead of through its emcc
# wrapper, which starts an interpreter for every file (about 0.4 s of each compile here).
# scripts/web-deps passes the flags emcc would give clang, as emcc itself prints them
# (emcc --cflags), and the tools emcc runs, named as its configuration names them (Debian's
# carry the LLVM version: clang-14); the objects come out the same. Static libraries only:
# nothing is linked.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER "${WEB_CLANG}")
set(CMAKE_CXX_COMPILER "${WEB_CLANGXX}")
set(CMAKE_AR "${WEB_LLVM_AR}" CACHE FILEPATH "")
set(CMAKE_RANLIB "${WEB_LLVM_RANLIB}" CACHE FILEPATH "")
set(CMAKE_C_FLAGS_INIT "${WEB_CFLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${WEB_CFLAGS}")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
