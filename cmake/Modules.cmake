# Helpers shared by the module CMakeLists files.

function(zr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    # GCC 12 reports false -Wrestrict and -Wstringop-overflow hits inside std::string at -O3.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-stringop-overflow> ${ZR_TOOLCHAIN_WARNING_FLAGS})
endfunction()

# zr_module(<name> [PLATFORM] DEPS <targets...>)
# Declares the static library zr_<name> from every .cpp in the calling folder.
function(zr_module name)
  cmake_parse_arguments(ARG "PLATFORM" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(zr_${name} STATIC ${sources})
    target_include_directories(zr_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(zr_${name} PUBLIC ${ARG_DEPS})
    zr_warnings(zr_${name})
  else()
    # Header-only (or not yet written) modules still take part in linking.
    add_library(zr_${name} INTERFACE)
    target_include_directories(zr_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(zr_${name} INTERFACE ${ARG_DEPS})
  endif()
  if(ARG_PLATFORM)
    set(ZR_PLATFORM_MODULES ${ZR_PLATFORM_MODULES} zr_${name} CACHE INTERNAL "")
  else()
    set(ZR_GAME_MODULES ${ZR_GAME_MODULES} zr_${name} CACHE INTERNAL "")
  endif()
endfunction()

# zr_test(<name> LIBS <targets...> [LABELS <labels...>])
# Builds test_<name> from every .cpp in the calling folder and registers its cases with CTest.
function(zr_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder whose files are still being written
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  zr_warnings(test_${name})
  include(GoogleTest)
  gtest_discover_tests(test_${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES LABELS "${ARG_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()
