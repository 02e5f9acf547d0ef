# zf_add_layer(NAME DIRS dir... DEPS target...)
# A static library made of every .cpp under the given folders; a layer with no
# sources yet becomes an interface library so the layers above it still link.
#
# The layer's code may include only its own folders and those of the layers it
# stands on (its DEPS, and theirs): before the library builds, a check reads
# every include of its .cpp and .h files and fails the build on one that
# reaches a higher layer (cmake/CheckLayerIncludes.cmake).
set(ZF_TOP_LAYER "" CACHE INTERNAL "")
function(zf_add_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  set(checked "")
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${found})
    list(APPEND checked ${found} ${headers})
  endforeach()
  # The folders this layer may include: its own, then those below it.
  set(allowed "")
  foreach(d ${L_DIRS})
    string(REGEX REPLACE "^src/" "" f ${d})
    list(APPEND allowed ${f})
  endforeach()
  foreach(dep ${L_DEPS})
    get_property(below GLOBAL PROPERTY ZF_LAYER_ALLOWED_${dep})
    list(APPEND allowed ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY ZF_LAYER_ALLOWED_${name} ${allowed})

  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()

  if(checked)
    set(list_file ${CMAKE_BINARY_DIR}/layers/${name}.files)
    list(JOIN checked "\n" lines)
    file(WRITE ${list_file}.new "${lines}\n")
    file(COPY_FILE ${list_file}.new ${list_file} ONLY_IF_DIFFERENT)
    set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.ok)
    list(JOIN allowed "|" allowed_arg)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DLAYER=${name} -DFILES=${list_file} -DALLOWED=${allowed_arg}
              -DSRC=${CMAKE_SOURCE_DIR}/src -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
      DEPENDS ${checked} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
      COMMENT "Checking the includes of ${name}"
      VERBATIM)
    add_custom_target(${name}_includes DEPENDS ${stamp})
    add_dependencies(${name} ${name}_includes)
  endif()
  set(ZF_TOP_LAYER ${name} CACHE INTERNAL "")
endfunction()
