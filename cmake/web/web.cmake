# The browser build: the engine, the game and the lanesplit page for WebAssembly, with emscripten's
# toolchain (emcmake). SDL2, Bullet and SQLite come from LANESPLIT_WEB_PREFIX (cmake/web/libraries.sh
# builds them from Debian's sources); glm and stb are Debian's headers. The page lands in
# LANESPLIT_WEB_OUTPUT: index.html, index.js, index.wasm and index.data (the font).
set(LANESPLIT_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH "the web libraries")
set(LANESPLIT_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "where the page goes")
set(LANESPLIT_FONT_DIR "/usr/share/fonts/truetype/dejavu")
set(LANESPLIT_FONT "${LANESPLIT_FONT_DIR}/DejaVuSans-Bold.ttf")

foreach(lib SDL2 bullet sqlite3)
  if(NOT EXISTS "${LANESPLIT_WEB_PREFIX}/lib/lib${lib}.a")
    message(FATAL_ERROR "lib${lib}.a is not in ${LANESPLIT_WEB_PREFIX}/lib: run cmake/web/libraries.sh (./run web does)")
  endif()
endforeach()

# Only Debian's glm and stb headers: the whole of /usr/include would shadow emscripten's own.
set(web_headers "${CMAKE_BINARY_DIR}/debian-headers")
file(MAKE_DIRECTORY "${web_headers}")
file(CREATE_LINK /usr/include/glm "${web_headers}/glm" SYMBOLIC)
foreach(h stb_truetype.h stb_image_write.h)
  file(CREATE_LINK "/usr/include/stb/${h}" "${web_headers}/${h}" SYMBOLIC)
endforeach()

add_library(lanesplit_web_libs INTERFACE)
target_include_directories(lanesplit_web_libs SYSTEM INTERFACE "${web_headers}" "${LANESPLIT_WEB_PREFIX}/include"
  "${LANESPLIT_WEB_PREFIX}/include/SDL2" "${LANESPLIT_WEB_PREFIX}/include/bullet")
target_link_libraries(lanesplit_web_libs INTERFACE "${LANESPLIT_WEB_PREFIX}/lib/libSDL2.a"
  "${LANESPLIT_WEB_PREFIX}/lib/libbullet.a" "${LANESPLIT_WEB_PREFIX}/lib/libsqlite3.a")
# Exceptions are caught (a failing callback is logged and the game goes on), as on a desktop.
target_compile_options(lanesplit_web_libs INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine
  -Wno-overloaded-virtual -Wno-dollar-in-identifier-extension)
# clang (the browser's compiler) warns of more than the desktop's GCC; the desktop build keeps those clean.
target_link_options(lanesplit_web_libs INTERFACE -fexceptions)

set(LANESPLIT_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
# The desktop window is replaced by the page's canvas.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "engine/render/window\\.cpp$")
# The page links SDL and WebGL itself: nothing is opened or looked up at run time.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "engine/platform/|engine/render/gl_functions\\.cpp$")
add_library(lanesplit_engine STATIC ${ENGINE_SOURCES} cmake/web/stb_implementation.c)
target_include_directories(lanesplit_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(lanesplit_engine PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${LANESPLIT_WARNINGS}>)
target_compile_definitions(lanesplit_engine PUBLIC GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL
  LANESPLIT_FONT_DIR="${LANESPLIT_FONT_DIR}")
target_link_libraries(lanesplit_engine PUBLIC lanesplit_web_libs)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(lanesplit_game STATIC ${GAME_SOURCES})
target_compile_options(lanesplit_game PRIVATE ${LANESPLIT_WARNINGS})
target_link_libraries(lanesplit_game PUBLIC lanesplit_engine lanesplit_version)

add_executable(lanesplit app/main.cpp app/page_probe.cpp)
target_compile_options(lanesplit PRIVATE ${LANESPLIT_WARNINGS})
target_link_libraries(lanesplit PRIVATE lanesplit_game)
set_target_properties(lanesplit PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY "${LANESPLIT_WEB_OUTPUT}")
set(web_dir "${CMAKE_SOURCE_DIR}/web")
target_link_options(lanesplit PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -lidbfs.js --pre-js "${web_dir}/pre.js" --shell-file "${web_dir}/shell.html" -sMINIFY_HTML=0
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/link_library_funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"UTF8ToString\",\"addRunDependency\",\"removeRunDependency\"]"
  "--preload-file" "${LANESPLIT_FONT}@${LANESPLIT_FONT}")
set_property(TARGET lanesplit APPEND PROPERTY LINK_DEPENDS "${web_dir}/pre.js" "${web_dir}/shell.html")
