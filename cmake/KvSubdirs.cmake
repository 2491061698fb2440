# kv_add_existing_subdirs(): add every subfolder one or two levels down that has a CMakeLists.txt.
# Each part of the tree owns its own CMakeLists.txt (src/shell and src/app alike, neither adding the
# other), so adding a library, a test suite, a tool or a benchmark touches no shared file.
function(kv_add_existing_subdirs)
  file(GLOB lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt
       ${CMAKE_CURRENT_SOURCE_DIR}/*/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list IN LISTS lists)
    get_filename_component(dir ${list} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
