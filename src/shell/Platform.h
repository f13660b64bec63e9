#pragma once

// What the game asks of the device it runs on: its language. The kinds differ only in name;
// every one reports the device's preferred language through the engine.

#include <optional>
#include <string>

namespace tarnwick {

class Platform {
public:
    virtual ~Platform() = default;

    // The device's language as one of the English names the language tags use ("English",
    // "Spanish", ...); none when the device cannot tell.
    virtual std::optional<std::string> GetCurrentLanguage() const;
};

class AndroidPlatform : public Platform {};

class StandalonePlatform : public Platform {};

class NullPlatform : public Platform {};

}  // namespace tarnwick
