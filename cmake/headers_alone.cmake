# A header-only library of Debian's (CLI11, Boost) in the Windows
# cross-build: its headers are taken through a folder that holds them alone,
# so that no other header of the build machine's system can come along.
# `target` becomes an imported interface library; `header` is a header of it,
# found below `folder` (its top folder of includes, e.g. CLI or boost).
function(collatz_headers_alone target header folder)
  find_path(COLLATZ_${folder}_ROOT ${header} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${folder}-include)
  file(MAKE_DIRECTORY ${include})
  file(CREATE_LINK ${COLLATZ_${folder}_ROOT}/${folder} ${include}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${include})
endfunction()
