# The browser build (scripts/web): emscripten's compiler, with SDL2, Bullet, FreeType and HarfBuzz built for it in
# RINGER_WEB_LIBS (headers in include/, archives in lib/), WebGL 2 for GL, and the content and a font
# preloaded into the page's file system.
set(RINGER_WEB_LIBS "" CACHE PATH "SDL2, Bullet, FreeType and HarfBuzz built for the browser (scripts/web makes them)")
if(NOT EXISTS "${RINGER_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "RINGER_WEB_LIBS (\"${RINGER_WEB_LIBS}\") holds no lib/libSDL2.a: build with scripts/web")
endif()
set(web_include "${RINGER_WEB_LIBS}/include")

# Our own <coroutine> and floating-point <charconv>, which emscripten's libc++ lacks.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/src/engine/platform/web")
# Tail calls for awaiters that hand over to another coroutine; exceptions caught as on the desktop.
add_compile_options(-mtail-call -fexceptions)
add_link_options(-mtail-call -fexceptions)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${web_include}" "${web_include}/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${RINGER_WEB_LIBS}/lib/libSDL2.a")
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${web_include}/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${RINGER_WEB_LIBS}/lib/libBulletDynamics.a"
                      "${RINGER_WEB_LIBS}/lib/libBulletCollision.a" "${RINGER_WEB_LIBS}/lib/libLinearMath.a")
add_library(PkgConfig::FREETYPE INTERFACE IMPORTED)
target_include_directories(PkgConfig::FREETYPE SYSTEM INTERFACE "${web_include}/freetype2")
target_link_libraries(PkgConfig::FREETYPE INTERFACE "${RINGER_WEB_LIBS}/lib/libfreetype.a")
add_library(PkgConfig::HARFBUZZ INTERFACE IMPORTED)
target_include_directories(PkgConfig::HARFBUZZ SYSTEM INTERFACE "${web_include}/harfbuzz")
target_link_libraries(PkgConfig::HARFBUZZ INTERFACE "${RINGER_WEB_LIBS}/lib/libharfbuzz.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_include}")
set(STB_INCLUDE_DIR "${web_include}/stb")
# WebGL 2 is OpenGL ES 3.0, linked in directly.
add_library(ringer_gl INTERFACE)
target_link_options(ringer_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

if(RINGER_BUILD_TESTS)
  # GoogleTest compiled for the browser from Debian's sources (googletest), as the desktop links it.
  set(gtest_source /usr/src/googletest/googletest)
  if(NOT EXISTS "${gtest_source}/src/gtest-all.cc")
    message(FATAL_ERROR "${gtest_source} holds no GoogleTest sources: apt-get install googletest")
  endif()
  add_library(ringer_gtest STATIC "${gtest_source}/src/gtest-all.cc")
  target_include_directories(ringer_gtest PRIVATE "${gtest_source}")
  target_include_directories(ringer_gtest SYSTEM PUBLIC "${gtest_source}/include")
  add_library(ringer_gtest_main STATIC "${gtest_source}/src/gtest_main.cc")
  target_link_libraries(ringer_gtest_main PUBLIC ringer_gtest)
  add_library(GTest::gtest ALIAS ringer_gtest)
  add_library(GTest::gtest_main ALIAS ringer_gtest_main)
endif()

# ringer_node_test(<target>): a test executable run by node, with the host's files as its own (the
# tests' data, content and temporary folders at the paths the desktop gives them).
function(ringer_node_test target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
endfunction()

# ringer_web_program(<target>): the page's module, as web/ expects it: ringer.js (a factory named
# Ringer), ringer.wasm, and ringer.data with content/ at /content and the fonts in RINGER_FONT_DIR,
# where a game without fontconfig looks for it.
function(ringer_web_program target)
  # Comfortaa, and DejaVu Sans for the signs it lacks (the stars) and for Greek, Cyrillic and Arabic,
  # as the desktop finds them. Japanese is left out: a face for it would not fit the page's download.
  set(font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
  set(fallback_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  # SDL's audio and joystick code calls these from its inline JavaScript, which pulls in nothing
  # itself. From a file: a '$' would not come through the build tool and the shell unchanged.
  set(js_functions "${CMAKE_BINARY_DIR}/web-js-functions.txt")
  file(WRITE "${js_functions}" "[\"$autoResumeAudioContext\", \"$dynCall\"]")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMODULARIZE=1 -sEXPORT_NAME=Ringer -sENVIRONMENT=web,node
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    "-sEXPORTED_FUNCTIONS=_main,_ringer_back,_ringer_motion,_ringer_visibility"
    "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${js_functions}"
    -lidbfs.js
    "--preload-file=${PROJECT_SOURCE_DIR}/content@/content" "--exclude-file=*.md"
    "--preload-file=${font}@${RINGER_FONT_DIR}/Comfortaa-Bold.ttf"
    "--preload-file=${fallback_font}@${RINGER_FONT_DIR}/DejaVuSans-Bold.ttf")
  # The data file is made at the link, which therefore follows every content file.
  file(GLOB_RECURSE content CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${font}" "${fallback_font}" ${content})
endfunction()
