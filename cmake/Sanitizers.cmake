# The sanitizer build (preset asan): AddressSanitizer with LeakSanitizer, and
# UndefinedBehaviorSanitizer, every report fatal. Every program of the build carries its
# defaults (SanitizerDefaults.cpp.in), so tests, their discovery at build time, the autoplay
# soak and any run by hand all use the shipped leak suppressions (sanitizers/lsan.supp: leaks
# inside third-party libraries only) without environment variables.
option(ZR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(NOT ZR_SANITIZE)
  return()
endif()

add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

file(READ ${CMAKE_SOURCE_DIR}/cmake/sanitizers/lsan.supp ZR_LSAN_SUPPRESSIONS)
configure_file(${CMAKE_SOURCE_DIR}/cmake/sanitizers/SanitizerDefaults.cpp.in
               ${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp @ONLY)
add_library(zr_sanitizer_defaults OBJECT ${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp)
# Every target declared after this point links the defaults in.
link_libraries(zr_sanitizer_defaults)

# The GL driver (Mesa's GLX vendor library and its DRI driver) is unloaded before the leak
# check, which then cannot name what the driver keeps for the life of the process and so
# cannot match its suppressions. Preloaded, the driver stays mapped and what it keeps stays
# reachable. Programs that draw with GL run with this environment (ZR_SANITIZER_GL_ENVIRONMENT).
find_file(ZR_MESA_GLX libGLX_mesa.so.0 PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib)
find_file(ZR_MESA_DRI swrast_dri.so
          PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri)
set(ZR_SANITIZER_GL_ENVIRONMENT "")
if(ZR_MESA_GLX AND ZR_MESA_DRI)
  set(ZR_SANITIZER_GL_ENVIRONMENT
      "ASAN_OPTIONS=verify_asan_link_order=0" "LD_PRELOAD=${ZR_MESA_GLX} ${ZR_MESA_DRI}")
endif()
