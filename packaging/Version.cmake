# The version of the top CMakeLists.txt's project() in the programs:
# "packaging/version.h", generated into the build folder (target gw_version),
# and on Windows a version resource for each executable.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/packaging/version.h @ONLY)
add_library(gw_version INTERFACE)
target_include_directories(gw_version INTERFACE ${PROJECT_BINARY_DIR})

if(WIN32)
  enable_language(RC)
endif()

# gw_version_resource(target description): the executable's version
# resource (what Explorer shows under Properties > Details), with that
# description.
function(gw_version_resource target description)
  set(file_name ${target}${CMAKE_EXECUTABLE_SUFFIX})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/version.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
endfunction()
