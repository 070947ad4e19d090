# Dependencies of the browser build (preset "web", made by scripts/build-web): SDL2 and Bullet
# compiled for the web into ZR_WEB_PREFIX, zlib, spdlog and fmt compiled here from their unpacked
# sources; the headers straight from the Debian -dev packages, through a folder that holds only
# them (never all of /usr/include).
set(ZR_WEB_PREFIX ${CMAKE_BINARY_DIR}/deps/prefix CACHE PATH "Web builds of SDL2, Bullet, zlib")

set(ZR_WEB_HEADERS ${CMAKE_BINARY_DIR}/deps/headers)
file(MAKE_DIRECTORY ${ZR_WEB_HEADERS})
foreach(dir glm nlohmann spdlog fmt CLI stb)
  if(NOT EXISTS ${ZR_WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${ZR_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

function(zr_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ZR_WEB_HEADERS} ${ARGN})
endfunction()

zr_web_interface(glm::glm)
zr_web_interface(nlohmann_json::nlohmann_json)
zr_web_interface(CLI11::CLI11)

# spdlog and fmt compiled once, from the sources of their Debian packages (unpacked by
# scripts/build-web) against the Debian headers above: header-only, every one of the game's
# files would compile both again (about 40 % of the browser build's time).
set(ZR_WEB_SOURCES ${CMAKE_BINARY_DIR}/deps/src)
add_library(zr_web_spdlog STATIC ${ZR_WEB_SOURCES}/fmt/src/format.cc)
foreach(name spdlog stdout_sinks color_sinks file_sinks async)
  target_sources(zr_web_spdlog PRIVATE ${ZR_WEB_SOURCES}/spdlog/src/${name}.cpp)
endforeach()
target_include_directories(zr_web_spdlog SYSTEM PUBLIC ${ZR_WEB_HEADERS})
target_compile_definitions(zr_web_spdlog PUBLIC SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
add_library(spdlog::spdlog ALIAS zr_web_spdlog)

# Not SYSTEM: emscripten puts its own SDL 1 headers on the system path, and ours must win.
add_library(zr_web_sdl2 INTERFACE)
target_include_directories(zr_web_sdl2 INTERFACE ${ZR_WEB_PREFIX}/include/SDL2)
target_link_libraries(zr_web_sdl2 INTERFACE ${ZR_WEB_PREFIX}/lib/libSDL2.a)
add_library(SDL2::SDL2 ALIAS zr_web_sdl2)

# zlib from its unpacked source; find_package(ZLIB) in the modules then takes this target.
set(ZR_WEB_ZLIB ${CMAKE_BINARY_DIR}/deps/src/zlib)
add_library(zr_web_zlib STATIC)
foreach(name adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate
             inftrees trees uncompr zutil)
  target_sources(zr_web_zlib PRIVATE ${ZR_WEB_ZLIB}/${name}.c)
endforeach()
target_include_directories(zr_web_zlib SYSTEM PUBLIC ${ZR_WEB_ZLIB})
target_compile_options(zr_web_zlib PRIVATE -Wno-implicit-function-declaration)
add_library(ZLIB::ZLIB ALIAS zr_web_zlib)
set(ZLIB_INCLUDE_DIR ${ZR_WEB_ZLIB} CACHE PATH "")
set(ZLIB_LIBRARY zr_web_zlib CACHE STRING "")

add_library(zr_bullet INTERFACE)
target_include_directories(zr_bullet SYSTEM INTERFACE ${ZR_WEB_PREFIX}/include/bullet)
target_link_libraries(zr_bullet INTERFACE ${ZR_WEB_PREFIX}/lib/libBulletSoftBody.a
  ${ZR_WEB_PREFIX}/lib/libBulletDynamics.a ${ZR_WEB_PREFIX}/lib/libBulletCollision.a
  ${ZR_WEB_PREFIX}/lib/libLinearMath.a)

# stb: the image writer's code, which the desktop takes from Debian's libstb.
add_library(zr_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/web/StbImageWrite.c)
target_include_directories(zr_stb SYSTEM PUBLIC ${ZR_WEB_HEADERS}/stb)

# Exceptions carry the loaders' parse errors to their messages, as on the desktop.
add_compile_options(-fexceptions)
# The toolchain's C++ library has <coroutine> only under experimental/: include/ maps it.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web/include)
add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/include/WebCompat.h")
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# Clang-only findings the desktop's GCC build does not make; GCC's warnings stay errors there.
# (zr_warnings appends them after -Wall.)
set(ZR_TOOLCHAIN_WARNING_FLAGS -Wno-unused-const-variable -Wno-overloaded-virtual
  -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)  # EM_ASM
add_link_options(-fexceptions)
