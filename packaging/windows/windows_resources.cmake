# The icon, version information and application manifest of the Windows
# program, compiled once; a program gets them with
#   collatz_add_windows_resources(collatz)
# after its add_executable().
add_library(collatz_windows_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/collatz.rc)
target_compile_definitions(collatz_windows_resources PRIVATE
  COLLATZ_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  COLLATZ_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  COLLATZ_VERSION_PATCH=${PROJECT_VERSION_PATCH})
# windres reads these itself, so no dependency scan sees them.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/collatz.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/collatz.ico;${CMAKE_CURRENT_LIST_DIR}/collatz.manifest")

function(collatz_add_windows_resources target)
  target_link_libraries(${target} PRIVATE collatz_windows_resources)
endfunction()
