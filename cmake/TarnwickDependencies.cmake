# Every library comes from a Debian package installed by scripts/setup; nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
# PNG decoding and saving; SVG art is baked to PNG at build time, never read by SDL_image.
find_package(SDL2_image REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(Threads REQUIRED)
# The optional upload of the analytics outbox.
find_package(CURL REQUIRED)
# Text: FreeType rasterises, HarfBuzz shapes, FriBidi orders, libunibreak finds line breaks.
find_package(Freetype REQUIRED)
find_package(harfbuzz REQUIRED CONFIG)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
# Audio clips: WAV and Ogg Vorbis decoded to float by libsndfile; the engine mixes them itself.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
