# Fails when a source folder includes from a folder above it.
#   cmake -DSOURCE_DIR=<repo>/src -P cmake/CheckLayers.cmake
#
# Layer order, lowest first:
#   platform < tools < shell < car, ui < world, economy < game < content
# Folders of one rank do not include each other. A lower layer that needs a higher one owns an
# interface the higher one implements (car/IInteractable.h, car/IShootable.h). Files directly in
# src/ (main.cpp, the library anchors) sit above everything.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<the src folder>")
endif()

# The folders each folder may include from (its own included).
set(sees_platform platform)
set(sees_tools ${sees_platform} tools)
set(sees_shell ${sees_tools} shell)
set(sees_car ${sees_shell} car)
set(sees_ui ${sees_shell} ui)
set(sees_world ${sees_car} ui world)
set(sees_economy ${sees_car} ui economy)
set(sees_game ${sees_car} ui world economy game)
set(sees_content ${sees_game} content)
set(layers platform tools shell car ui world economy game content)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT sources)
set(faults 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+/" folder "${source}")
  if(NOT folder)
    continue()  # top-level files see everything
  endif()
  string(REPLACE "/" "" folder "${folder}")
  if(NOT folder IN_LIST layers)
    message(NOTICE "${source}: the folder ${folder} has no place in the layer order")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
    if(header MATCHES "^\\.\\./")
      message(NOTICE "${source}: includes ${header}; name headers from src/ instead")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" target "${header}")
    if(NOT target IN_LIST layers OR header STREQUAL target)
      continue()  # a library header or one beside the file
    endif()
    if(NOT target IN_LIST sees_${folder})
      string(REPLACE ";" " " allowed "${sees_${folder}}")
      message(NOTICE "${source}: ${folder} may not include ${header} (it sees ${allowed})")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "CheckLayers: ${faults} fault(s) against the layer order")
endif()
list(LENGTH sources count)
message(STATUS "CheckLayers: ${count} files keep the layer order")
