# Files through the standard library (any desktop). Included by the platform
# folder; the guard lets other folders include it too.
if(NOT TARGET gw_std_files)
  add_library(gw_std_files ${CMAKE_CURRENT_LIST_DIR}/std_files.cpp)
  target_link_libraries(gw_std_files PUBLIC gw_platform_api)
endif()
