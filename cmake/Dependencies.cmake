# All dependencies come from Debian packages installed by scripts/install-deps.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Bullet REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)

# stb is header-only and ships without a CMake package.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(zr_stb INTERFACE)
target_include_directories(zr_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

add_library(zr_bullet INTERFACE)
target_include_directories(zr_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(zr_bullet INTERFACE ${BULLET_LIBRARIES})
