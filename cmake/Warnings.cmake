# Warnings for our own targets; third-party headers come in as SYSTEM includes.
# Warnings are errors while developing with the compilers CI builds with (g++ 12, clang 14); with
# another compiler, turn RINGER_WERROR off to see its new warnings without stopping the build.
option(RINGER_WERROR "Treat warnings as errors" ON)
add_library(ringer_warnings INTERFACE)
target_compile_options(ringer_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers $<$<BOOL:${RINGER_WERROR}>:-Werror>)

# ringer_sources(<out> <folders...>): every .cpp directly in the folders (relative to the calling list).
function(ringer_sources out)
  set(srcs)
  foreach(dir ${ARGN})
    file(GLOB dir_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND srcs ${dir_srcs})
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# ringer_include_view(<target> <folders...>): a folder of the build tree that shows only the given
# folders of src/, at their places under src/ (links to them), for the target's include path.
function(ringer_include_view target)
  set(view "${CMAKE_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${view}")  # a link is removed, not followed
  foreach(dir ${ARGN})
    # A folder under another of the list is already shown through its parent's link.
    set(shown FALSE)
    foreach(other ${ARGN})
      string(FIND "${dir}" "${other}/" at)
      if(at EQUAL 0)
        set(shown TRUE)
      endif()
    endforeach()
    if(NOT shown)
      get_filename_component(parent "${view}/${dir}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${dir}" "${view}/${dir}" SYMBOLIC)
    endif()
  endforeach()
  set(view "${view}" PARENT_SCOPE)
endfunction()

# ringer_module(<target> DIRS <folders> DEPS <libs>): a static library of every .cpp in the folders, so
# that each folder owns its file list and adding a file needs no edit elsewhere. A folder with no
# source yet gives an interface library, so dependents link either way. Its include path holds its own
# folders and, through what it links, those of the libraries it links, and no other folder of src/:
# an include of a folder above it, or beside it and not linked, names no file.
function(ringer_module target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  ringer_sources(srcs ${ARG_DIRS})
  ringer_include_view(${target} ${ARG_DIRS})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC "${view}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ringer_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${view}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
