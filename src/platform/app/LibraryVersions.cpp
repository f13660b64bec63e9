#include "platform/app/LibraryVersions.h"

#include <SDL.h>
#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include "platform/analytics/CurlLibrary.h"  // the web build uploads nothing and has no libcurl
#endif
#include <fmt/core.h>
#include <fribidi.h>
#include <ft2build.h>
#include <hb.h>
#include <linebreak.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sndfile.h>
#include <spdlog/version.h>
#include FT_FREETYPE_H

namespace tarnwick::engine {
namespace {

std::string DottedVersion(int major, int minor, int patch) {
    return fmt::format("{}.{}.{}", major, minor, patch);
}

std::string SdlVersionText(const SDL_version& version) {
    return DottedVersion(version.major, version.minor, version.patch);
}

LibraryVersion Sdl() {
    SDL_version compiled;
    // The macro fills in the numbers of the headers compiled against, while SDL_GetVersion asks
    // the library actually loaded, so the two can differ.
    SDL_VERSION(&compiled);
    SDL_version linked;
    SDL_GetVersion(&linked);
    return {"SDL2", SdlVersionText(linked), SdlVersionText(compiled)};
}

LibraryVersion SdlImage() {
    SDL_version compiled;
    SDL_IMAGE_VERSION(&compiled);
    // The returned pointer refers to a structure SDL_image owns, so it is read at once and not
    // freed.
    return {"SDL2_image", SdlVersionText(*IMG_Linked_Version()), SdlVersionText(compiled)};
}

// FreeType tells its version only through a library instance.
LibraryVersion FreeType() {
    // The run-time field starts empty and is filled only if FreeType initialises; on failure the
    // header version is still reported.
    LibraryVersion version{"FreeType", "",
                           DottedVersion(FREETYPE_MAJOR, FREETYPE_MINOR, FREETYPE_PATCH)};
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        FT_Int major = 0;
        FT_Int minor = 0;
        FT_Int patch = 0;
        FT_Library_Version(library, &major, &minor, &patch);
        version.linked = DottedVersion(major, minor, patch);
        FT_Done_FreeType(library);
    }
    return version;
}

// fribidi_version_info starts with a line "(GNU FriBidi) 1.0.8"; its last word is the version.
LibraryVersion FriBidi() {
    const std::string info = fribidi_version_info;
    const std::string firstLine = info.substr(0, info.find('\n'));
    // Without a space rfind gives npos, and adding 1 wraps it to 0, so the whole line is kept.
    return {"FriBidi", firstLine.substr(firstLine.rfind(' ') + 1), FRIBIDI_VERSION};
}

// libunibreak numbers its versions as 0xMMmm. Debian's 1.1 numbers only its line breaking
// interface (2.2); later releases, such as the one the web build compiles, number the library.
std::string UnibreakVersionText(int version) {
    // The high byte is the major number and the low byte the minor: 0x0203 gives "2.3".
    return fmt::format("{}.{}", version >> 8, version & 0xff);
}

LibraryVersion Unibreak() {
#ifdef UNIBREAK_VERSION
    // Both numbers must come from the same scheme, library or line breaking interface, or the
    // comparison between them would mean nothing.
    return {"libunibreak", UnibreakVersionText(unibreak_version),
            UnibreakVersionText(UNIBREAK_VERSION)};
#else
    return {"libunibreak", UnibreakVersionText(linebreak_version),
            UnibreakVersionText(LINEBREAK_VERSION)};
#endif
}

// sf_version_string gives "libsndfile-1.2.0"; the headers carry no version.
LibraryVersion SndFile() {
    const std::string text = sf_version_string();
    return {"libsndfile", text.substr(text.find('-') + 1), ""};
}

#ifndef __EMSCRIPTEN__
// libcurl is loaded only for uploads; asked for its version it is loaded here too. Without it
// the headers' version stands alone.
LibraryVersion Curl() {
    if (const CurlLibrary* curl = CurlLibrary::Get()) {
        return {"libcurl", curl->versionInfo(CURLVERSION_NOW)->version, LIBCURL_VERSION};
    }
    return {"libcurl", "", LIBCURL_VERSION};
}
#endif

}  // namespace

std::vector<LibraryVersion> EngineLibraryVersions() {
    std::vector<LibraryVersion> libraries = {
        Sdl(),     SdlImage(), FreeType(), {"HarfBuzz", hb_version_string(), HB_VERSION_STRING},
        FriBidi(), Unibreak(), SndFile(),
    };
#ifndef __EMSCRIPTEN__
    libraries.push_back(Curl());
#endif
    // Packed numbers are taken apart by integer division. A PUGIXML_VERSION of 1230 would give
    // 1230 / 1000 = 1 and 230 / 10 = 23, so "1.23"; an FMT_VERSION of 12304 would give 1, 123 %
    // 100 = 23 and 4, so "1.23.4".
    const std::vector<LibraryVersion> headerOnly = {
        {"pugixml", "", fmt::format("{}.{}", PUGIXML_VERSION / 1000, PUGIXML_VERSION % 1000 / 10)},
        {"spdlog", "", DottedVersion(SPDLOG_VER_MAJOR, SPDLOG_VER_MINOR, SPDLOG_VER_PATCH)},
        {"fmt", "", DottedVersion(FMT_VERSION / 10000, FMT_VERSION / 100 % 100, FMT_VERSION % 100)},
        {"nlohmann_json", "",
         DottedVersion(NLOHMANN_JSON_VERSION_MAJOR, NLOHMANN_JSON_VERSION_MINOR,
                       NLOHMANN_JSON_VERSION_PATCH)},
    };
    libraries.insert(libraries.end(), headerOnly.begin(), headerOnly.end());
    return libraries;
}

std::string FormatLibraryVersions(const std::vector<LibraryVersion>& libraries) {
    std::string text;
    for (const LibraryVersion& library : libraries) {
        // This test comes first, so a library with neither version also lands here.
        if (library.linked.empty()) {
            text += fmt::format("{} {} (headers)\n", library.name, library.compiled);
        } else if (library.compiled.empty()) {
            text += fmt::format("{} {}\n", library.name, library.linked);
        } else {
            text += fmt::format("{} {} (compiled with {})\n", library.name, library.linked,
                                library.compiled);
        }
    }
    return text;
}

}  // namespace tarnwick::engine
