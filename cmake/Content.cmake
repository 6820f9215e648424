# The content folder as the program sees it: the same path relative to the program's folder in an
# installed tree (games/ringer -> share/ringer/content) and in the build tree (bin/ringer), where a link
# leads to the source's content/ so that an edited file needs no rebuild.
# The game installs where a system puts its games (/usr/games), not among the other programs.
set(RINGER_INSTALL_GAMESDIR games CACHE PATH "Where the game's program installs, relative to the prefix")
set(RINGER_CONTENT_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/ringer/content")
if(EMSCRIPTEN)
  # The page's file system has the content at /content, beside the program at /.
  set(RINGER_CONTENT_FROM_PROGRAM content)
  return()
endif()
file(RELATIVE_PATH RINGER_CONTENT_FROM_PROGRAM "${CMAKE_INSTALL_PREFIX}/${RINGER_INSTALL_GAMESDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/ringer/content")
cmake_path(ABSOLUTE_PATH RINGER_CONTENT_FROM_PROGRAM BASE_DIRECTORY "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}" NORMALIZE
           OUTPUT_VARIABLE build_tree_content)
cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${build_tree_content}" NORMALIZE content_in_tree)
if(NOT content_in_tree)
  message(FATAL_ERROR "The content folder would lie outside the build tree (${build_tree_content}): keep "
                      "RINGER_INSTALL_GAMESDIR and CMAKE_INSTALL_DATADIR under one prefix")
endif()
cmake_path(GET build_tree_content PARENT_PATH build_tree_content_parent)
file(MAKE_DIRECTORY "${build_tree_content_parent}")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/content" "${build_tree_content}" SYMBOLIC)
