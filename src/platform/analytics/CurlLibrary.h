#pragma once

// libcurl, loaded when the first upload is due rather than with the executable: it brings some
// thirty libraries of its own (TLS, compression, name lookups), a third of what a start loads,
// for an upload most runs never make. The Debian package's libcurl.so.4 is opened with dlopen
// and the few functions the upload calls are looked up once; curl_global_init runs then, once
// per process, on whichever thread asks first (the upload worker). When the library is missing
// the log says so once and uploads answer "no answer", so events stay in the outbox.

#include <curl/curl.h>

#include <string>

namespace tarnwick::engine {

struct CurlLibrary {
    static constexpr const char* DEFAULT_NAME = "libcurl.so.4";

    // The library named `name`, loaded and initialised at the first call for that name; null
    // when it cannot be loaded or lacks a function (logged once per name).
    static const CurlLibrary* Get(const std::string& name = DEFAULT_NAME);

    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    curl_version_info_data* (*versionInfo)(CURLversion) = nullptr;
};

}  // namespace tarnwick::engine
