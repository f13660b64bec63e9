# The web build (the `web` preset, emscripten): the game as tarnwick.js, tarnwick.wasm and
# tarnwick.data in <build>/site, beside a page of our own (web/index.html). Its libraries come
# from build-web/prefix (scripts/web-deps). Nothing is baked here: the data preloaded into the
# page is the native build's data folder (TARNWICK_WEB_DATA), so `make web` builds that first.
#
# The frames run on emscripten_set_main_loop, saves live in IndexedDB (web/pre.js mounts the data
# folder), and the build has no threads, so the engine's workers run on the main loop.

set(TARNWICK_WEB_DATA "${CMAKE_SOURCE_DIR}/build/data"
    CACHE PATH "The native build's data folder, preloaded into the page")
if(NOT EXISTS "${TARNWICK_WEB_DATA}/content")
  message(FATAL_ERROR "No game data in ${TARNWICK_WEB_DATA}: build the native data first "
                      "(cmake --build build --target tarnwick_data), or set TARNWICK_WEB_DATA")
endif()

set(TARNWICK_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and the game go")
file(GLOB_RECURSE web_data_files CONFIGURE_DEPENDS "${TARNWICK_WEB_DATA}/*")
set(web_pre_js "${CMAKE_SOURCE_DIR}/web/pre.js")
set(web_library_functions "${CMAKE_SOURCE_DIR}/web/library-functions.json")

target_sources(tarnwick PRIVATE "${CMAKE_SOURCE_DIR}/src/app/WebHooks.cpp")
set_target_properties(tarnwick PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${TARNWICK_WEB_SITE}"
  SUFFIX ".js"
  LINK_DEPENDS "${web_pre_js};${web_library_functions};${web_data_files}")
target_link_options(tarnwick PRIVATE
  -fwasm-exceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_tarnwick_test_probe','_tarnwick_test_open_page','_tarnwick_test_open_privacy_page']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','FS']"
  # SDL's audio start-up (resumed on the first click or key) and main loop JavaScript call
  # $autoResumeAudioContext and $dynCall; they are listed in a file, as a '$' on the command line
  # does not survive CMake's and Ninja's escaping.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_library_functions}"
  --pre-js "${web_pre_js}"
  --preload-file "${TARNWICK_WEB_DATA}@/data")

# The page, copied again whenever it changes (configure_file reruns CMake then).
configure_file("${CMAKE_SOURCE_DIR}/web/index.html" "${TARNWICK_WEB_SITE}/index.html" COPYONLY)
