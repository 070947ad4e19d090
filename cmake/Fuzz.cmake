# zr_fuzzer(<name> SOURCES <files...>)
# A libFuzzer program <name>_fuzzer (target fuzz_<name>) built by clang++ (the project builds with g++) from the given
# sources, with ASan and UBSan, when clang and its fuzzer runtime are present. CTest runs it
# briefly (Fuzz.<name>) from its checked-in corpus fuzz/corpus/<name>; scripts/fuzz runs it for
# as long as asked.
find_program(ZR_CLANGXX clang++)
if(ZR_CLANGXX AND NOT DEFINED CACHE{ZR_FUZZER_WORKS})
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz-probe.cpp
       "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n")
  execute_process(
    COMMAND ${ZR_CLANGXX} -fsanitize=fuzzer ${CMAKE_BINARY_DIR}/fuzz-probe.cpp
            -o ${CMAKE_BINARY_DIR}/fuzz-probe
    RESULT_VARIABLE probe OUTPUT_QUIET ERROR_QUIET)
  if(probe EQUAL 0)
    set(ZR_FUZZER_WORKS ON CACHE INTERNAL "clang++ links libFuzzer")
  else()
    set(ZR_FUZZER_WORKS OFF CACHE INTERNAL "clang++ links libFuzzer")
    message(STATUS "clang++ cannot link libFuzzer; the asset fuzzers are not built")
  endif()
endif()

function(zr_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  if(NOT ZR_FUZZER_WORKS)
    return()
  endif()
  set(fuzzer ${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzzer)
  set(sources)
  foreach(source IN LISTS ARG_SOURCES)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${source})
  endforeach()
  # The libraries' headers (glm, nlohmann-json, spdlog) are Debian's, in the default path.
  set(includes -I${CMAKE_SOURCE_DIR}/src -I${CMAKE_SOURCE_DIR}/fuzz)
  add_custom_command(
    OUTPUT ${fuzzer}
    COMMAND ${ZR_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined -Wall -Wextra -Werror
            -DFUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION -DSPDLOG_COMPILED_LIB
            -DSPDLOG_SHARED_LIB -DSPDLOG_FMT_EXTERNAL -DFMT_SHARED
            "-DZR_DEFAULT_ASSETS_DIR=\"${CMAKE_SOURCE_DIR}/assets\""
            ${includes} ${sources} -MD -MF ${fuzzer}.d -lspdlog -lfmt -o ${fuzzer}
    DEPFILE ${fuzzer}.d
    DEPENDS ${sources}
    VERBATIM
    COMMENT "Building the ${name} fuzzer with clang++")
  add_custom_target(fuzz_${name} ALL DEPENDS ${fuzzer})
  # A few seconds from the checked-in seeds; new inputs go to the build folder.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/corpus-${name})
  add_test(NAME Fuzz.${name}
           COMMAND ${fuzzer} -max_total_time=4 -timeout=5 -rss_limit_mb=1024
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}-
                   ${CMAKE_CURRENT_BINARY_DIR}/corpus-${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(Fuzz.${name} PROPERTIES LABELS fuzz)
endfunction()
