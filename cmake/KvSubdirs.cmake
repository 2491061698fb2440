# kv_add_existing_subdirs(): add every direct subfolder (and, for src/platform, src/app, one level
# deeper) that has a CMakeLists.txt. Each part of the tree owns its own CMakeLists.txt, so adding a
# library, a test suite, a tool or a benchmark touches no shared file.
function(kv_add_existing_subdirs)
  file(GLOB lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt
       ${CMAKE_CURRENT_SOURCE_DIR}/*/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list IN LISTS lists)
    get_filename_component(dir ${list} DIRECTORY)
    # A folder whose parent has its own CMakeLists.txt is that parent's business.
    get_filename_component(parent ${dir} DIRECTORY)
    if(NOT parent STREQUAL "" AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/CMakeLists.txt)
      continue()
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
