# Libraries the program links from Debian's own archives (.a) where it ships them, rather than
# loading them at every start: each shared library costs a start its mapping and its relocations
# before main, and SDL2_image alone brought six more (TIFF with Lerc, JBIG and libdeflate, WebP,
# JPEG) for pictures that are PNG and JPEG. Linked in, only the code a start runs is read.
#
# overhill_link_archives(TARGET ARCHIVES name... SHARED lib...) makes TARGET (an imported
# library found by pkg-config or a package's config) link the archives lib<name>.a, in that
# order, then the shared libraries named. Where an archive is missing TARGET stays as found.
function(overhill_link_archives target)
  cmake_parse_arguments(ARG "" "" "ARCHIVES;SHARED" ${ARGN})
  set(archives)
  foreach(name ${ARG_ARCHIVES})
    find_library(OVERHILL_ARCHIVE_${name} NAMES lib${name}.a)
    if(NOT OVERHILL_ARCHIVE_${name})
      message(STATUS "lib${name}.a not found: ${target} is linked shared")
      return()
    endif()
    list(APPEND archives ${OVERHILL_ARCHIVE_${name}})
  endforeach()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    # A found library file (FindSQLite3's): the first archive takes its place.
    list(POP_FRONT archives first)
    set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION ${first})
  endif()
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${archives} ${ARG_SHARED})
endfunction()
