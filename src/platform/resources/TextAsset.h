#pragma once

#include <string>
#include <utility>

namespace tarnwick::engine {

// A text file of the game's data, loaded by resource path (for example the content documents).
class TextAsset {
public:
    TextAsset(std::string path, std::string text)
        : path_(std::move(path)), text_(std::move(text)) {}

    // The resource path it was loaded from, without extension.
    const std::string& path() const { return path_; }
    const std::string& text() const { return text_; }

private:
    std::string path_;
    std::string text_;
};

}  // namespace tarnwick::engine
