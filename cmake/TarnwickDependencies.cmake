# Every library comes from a Debian package installed by scripts/setup (for the web build, from
# Debian source packages built by scripts/web-deps); nothing is downloaded.
if(EMSCRIPTEN)
  # build-web/prefix links to the machine's cached prefix (scripts/web-deps), whose pkg-config
  # files name its real path: that path must be a search root too.
  foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
    file(REAL_PATH "${root}" real_root)
    list(APPEND CMAKE_FIND_ROOT_PATH "${real_root}")
  endforeach()
  list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
  # Its libraries are static, so pkg-config must name what they link in turn (sndfile: FLAC...).
  set(PKG_CONFIG_ARGN --static)
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
# PNG decoding and saving; SVG art is baked to PNG at build time, never read by SDL_image.
find_package(SDL2_image REQUIRED CONFIG)
# A static SDL2_image (the web build's) names its target SDL2_image-static.
if(NOT TARGET SDL2_image::SDL2_image AND TARGET SDL2_image::SDL2_image-static)
  add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
  target_link_libraries(SDL2_image::SDL2_image INTERFACE SDL2_image::SDL2_image-static)
endif()
find_package(spdlog REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(Threads REQUIRED)
# The optional upload of the analytics outbox; the web build uploads nothing.
if(NOT EMSCRIPTEN)
  find_package(CURL REQUIRED)
endif()
# Text: FreeType rasterises, HarfBuzz shapes, FriBidi orders, libunibreak finds line breaks.
find_package(Freetype REQUIRED)
find_package(harfbuzz REQUIRED CONFIG)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
# Audio clips: WAV and Ogg Vorbis decoded to float by libsndfile; the engine mixes them itself.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
