# tdl_embed_images(<target> MANIFEST <file> [ROOT <dir>] [DEPENDS <items>...])
#
# Builds the PNG images listed in a manifest into <target>, where the graphics context finds
# them (ImageSource.h).
#
# Windows: a resource script, generated from the manifest, holds every image as a resource of
# type "PNG" under its id, in language 1033. Resources are only kept from objects the linker
# takes, so the script is an interface source, compiled into every module or program that
# links <target> (which may be an INTERFACE library).
#
# Linux: at build time tdl_embed_tool checks
# every image against its manifest line (the build fails with a message naming the image when
# one is missing, damaged, not 8-bit RGBA or of another size or frame count) and generates a
# source that registers the bytes with the ImageRegistry, where the graphics context finds them
# by id or path. Manifest paths are relative to ROOT (default: the repository root). DEPENDS
# names extra build dependencies, such as the command that generates the images.
#
# When <target> is a static library, its consumers link with --undefined=<anchor>, so the
# registering object is never dropped from the archive.
function(tdl_embed_images target)
  cmake_parse_arguments(E "" "MANIFEST;ROOT" "DEPENDS" ${ARGN})
  if(NOT E_MANIFEST)
    message(FATAL_ERROR "tdl_embed_images(${target}): MANIFEST is required")
  endif()
  get_filename_component(manifest "${E_MANIFEST}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT E_ROOT)
    set(E_ROOT "${PROJECT_SOURCE_DIR}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${manifest}")

  # Rebuild when a listed image changes. Images that do not exist yet are left to the tool,
  # which names them.
  file(STRINGS "${manifest}" lines)
  set(images "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields count)
    if(count GREATER_EQUAL 2)
      list(GET fields 1 path)
      if(EXISTS "${E_ROOT}/${path}")
        list(APPEND images "${E_ROOT}/${path}")
      endif()
    endif()
  endforeach()

  string(MAKE_C_IDENTIFIER "${target}" name)
  if(WIN32)
    tdl_image_resource_script(${target} "${name}" "${manifest}" "${E_ROOT}")
    return()
  endif()
  set(anchor "tdl_embedded_images_${name}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${name}_embedded_images.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND tdl_embed_tool "${manifest}" "${E_ROOT}" "${output}" "${anchor}"
    DEPENDS tdl_embed_tool "${manifest}" ${images} ${E_DEPENDS}
    COMMENT "Embedding the images listed in ${E_MANIFEST}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
  target_link_libraries(${target} PRIVATE tdl_graphics INTERFACE "-Wl,--undefined=${anchor}")
endfunction()

# The Windows half of tdl_embed_images: <name>_images.rc beside the target's build files.
function(tdl_image_resource_script target name manifest root)
  file(STRINGS "${manifest}" lines)
  set(script "// Generated from ${manifest}: the images as resources of type PNG.\n")
  string(APPEND script "LANGUAGE 0x09, 0x01 // English (United States), 1033\n")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 id)
    list(GET fields 1 path)
    string(APPEND script "${id} PNG \"${root}/${path}\"\n")
  endforeach()
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${name}_images.rc")
  file(CONFIGURE OUTPUT "${rc}" CONTENT "${script}" @ONLY)
  target_sources(${target} INTERFACE "${rc}")
endfunction()
