# The web build (the `web` preset, emscripten): the game as tarnwick.js, tarnwick.wasm and
# tarnwick.data in <build>/site, beside a page of our own (web/index.html). Its libraries come
# from build-web/prefix (scripts/web-deps). Nothing is baked here: the data preloaded into the
# page is the native build's data folder (TARNWICK_WEB_DATA), so `make web` builds that first.
#
# The frames run on emscripten_set_main_loop, saves live in IndexedDB (web/pre.js mounts the data
# folder), and the build has no threads, so the engine's workers run on the main loop.
#
# The site is an installable web app: a manifest, icons baked from the game's emblem with
# rsvg-convert (as the sprites are), the page's own texts from the localization table, and a
# service worker that keeps the game for offline starts, stamped last with a hash of every
# other file of the site (web/finish-site.mjs, run with node, which emscripten needs anyway).

set(TARNWICK_WEB_DATA "${CMAKE_SOURCE_DIR}/build/data"
    CACHE PATH "The native build's data folder, preloaded into the page")
if(NOT EXISTS "${TARNWICK_WEB_DATA}/content")
  message(FATAL_ERROR "No game data in ${TARNWICK_WEB_DATA}: build the native data first "
                      "(cmake --build build --target tarnwick_data), or set TARNWICK_WEB_DATA")
endif()

set(TARNWICK_WEB_FONTS "${CMAKE_SOURCE_DIR}/build/web-fonts"
    CACHE PATH "The fonts cut down to the game's characters (the native target tarnwick_web_fonts)")
file(GLOB web_fonts CONFIGURE_DEPENDS "${TARNWICK_WEB_FONTS}/*.ttf")
if(NOT web_fonts)
  message(FATAL_ERROR "No cut-down fonts in ${TARNWICK_WEB_FONTS}: build them first "
                      "(cmake --build build --target tarnwick_web_fonts), or set TARNWICK_WEB_FONTS")
endif()
set(TARNWICK_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and the game go")
file(GLOB_RECURSE web_data_files CONFIGURE_DEPENDS "${TARNWICK_WEB_DATA}/*")

# The page preloads only what the menu needs; the music is fetched after it (cmake/WebData.cmake).
set(web_data_stage "${CMAKE_BINARY_DIR}/preloaded-data")
set(web_data_stamp "${CMAKE_BINARY_DIR}/preloaded-data.stamp")
add_custom_command(OUTPUT "${web_data_stamp}"
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${TARNWICK_WEB_DATA} -DFONTS=${TARNWICK_WEB_FONTS}
          -DSTAGE=${web_data_stage} -DSITE=${TARNWICK_WEB_SITE}
          -P "${CMAKE_SOURCE_DIR}/cmake/WebData.cmake"
  COMMAND ${CMAKE_COMMAND} -E touch "${web_data_stamp}"
  DEPENDS ${web_data_files} ${web_fonts} "${CMAKE_SOURCE_DIR}/cmake/WebData.cmake"
  COMMENT "Splitting the data into the preloaded package and the files fetched on demand"
  VERBATIM)
add_custom_target(tarnwick_web_data DEPENDS "${web_data_stamp}")
add_dependencies(tarnwick tarnwick_web_data)
set(web_pre_js "${CMAKE_SOURCE_DIR}/web/pre.js")
set(web_library_functions "${CMAKE_SOURCE_DIR}/web/library-functions.json")

target_sources(tarnwick PRIVATE "${CMAKE_SOURCE_DIR}/src/app/WebHooks.cpp")
set_target_properties(tarnwick PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${TARNWICK_WEB_SITE}"
  SUFFIX ".js"
  LINK_DEPENDS "${web_pre_js};${web_library_functions};${web_data_stamp}")
target_link_options(tarnwick PRIVATE
  -fwasm-exceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_tarnwick_test_probe','_tarnwick_test_open_page','_tarnwick_test_open_privacy_page',
    '_tarnwick_data_folder_kept','_tarnwick_page_visibility']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','FS']"
  # SDL's audio start-up (resumed on the first click or key) and main loop JavaScript call
  # $autoResumeAudioContext and $dynCall; they are listed in a file, as a '$' on the command line
  # does not survive CMake's and Ninja's escaping.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_library_functions}"
  --pre-js "${web_pre_js}"
  --preload-file "${web_data_stage}@/data")

# The page and the manifest, copied again whenever they change (configure_file reruns CMake then).
configure_file("${CMAKE_SOURCE_DIR}/web/index.html" "${TARNWICK_WEB_SITE}/index.html" COPYONLY)
configure_file("${CMAKE_SOURCE_DIR}/web/manifest.webmanifest"
               "${TARNWICK_WEB_SITE}/manifest.webmanifest" COPYONLY)

# The icons: the emblem as it is (transparent around the roundel) for the browser's "any" icons;
# on the night-sky colour for the maskable icon (the emblem inside the middle 80%, the part a
# launcher's mask always keeps) and for the home-screen icon of browsers that show no
# transparency.
find_program(TARNWICK_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TARNWICK_NODE node REQUIRED)
set(web_icon_source "${CMAKE_SOURCE_DIR}/data/sprites/ui/logo.svg")
set(web_icon_background "#1d2b53")
set(web_icons)
# name, page size, emblem size, background ("none" keeps it transparent)
set(web_icon_specs
    "icon-192|192|192|none"
    "icon-512|512|512|none"
    "icon-maskable-512|512|410|${web_icon_background}"
    "apple-touch-icon|180|160|${web_icon_background}")
foreach(spec IN LISTS web_icon_specs)
  string(REPLACE "|" ";" spec "${spec}")
  list(GET spec 0 name)
  list(GET spec 1 page)
  list(GET spec 2 size)
  list(GET spec 3 background)
  math(EXPR margin "(${page} - ${size}) / 2")
  set(background_option)
  if(NOT background STREQUAL "none")
    set(background_option --background-color ${background})
  endif()
  set(icon "${TARNWICK_WEB_SITE}/icons/${name}.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${TARNWICK_WEB_SITE}/icons"
    COMMAND ${TARNWICK_RSVG_CONVERT} --format png --width ${size} --height ${size}
            --page-width ${page} --page-height ${page} --left ${margin} --top ${margin}
            ${background_option} --output "${icon}" "${web_icon_source}"
    DEPENDS "${web_icon_source}"
    COMMENT "Baking the web icon ${name}.png"
    VERBATIM)
  list(APPEND web_icons "${icon}")
endforeach()

# The page texts and the service worker, after everything else of the site is in place.
set(web_localization_table "${CMAKE_SOURCE_DIR}/data/localization/Localization.txt")
set(web_worker "${TARNWICK_WEB_SITE}/service-worker.js")
add_custom_command(OUTPUT "${web_worker}" "${TARNWICK_WEB_SITE}/page-texts.json"
  COMMAND ${TARNWICK_NODE} "${CMAKE_SOURCE_DIR}/web/finish-site.mjs" "${TARNWICK_WEB_SITE}"
          "${web_localization_table}"
  DEPENDS tarnwick ${web_icons} "${web_localization_table}"
          "${CMAKE_SOURCE_DIR}/web/finish-site.mjs" "${CMAKE_SOURCE_DIR}/web/service-worker.js"
          "${TARNWICK_WEB_SITE}/index.html" "${TARNWICK_WEB_SITE}/manifest.webmanifest"
  COMMENT "Stamping the service worker with the site's version"
  VERBATIM)
add_custom_target(tarnwick_web_site ALL DEPENDS "${web_worker}")
