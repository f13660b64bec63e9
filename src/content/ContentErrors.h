#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tarnwick {

// The errors that stop a content load. Content ships with the game, so none of them is caught by
// the loader: they reach the frame that started the load and are shown in the log there.
class ContentError : public std::runtime_error {
public:
    // `offset`: the byte of the document where the problem is, or -1 when unknown.
    explicit ContentError(const std::string& message, std::ptrdiff_t offset = -1)
        : std::runtime_error(message), offset_(offset) {}

    std::ptrdiff_t offset() const { return offset_; }

private:
    std::ptrdiff_t offset_;
};

// An attribute or child element whose text does not parse as the value its record expects.
class ContentFormatError : public ContentError {
public:
    using ContentError::ContentError;
};

// A document that is not well-formed XML.
class XmlParseError : public ContentError {
public:
    using ContentError::ContentError;
};

// A second entry under a key that must be unique: a record id, or a core element name.
class DuplicateKeyError : public ContentError {
public:
    using ContentError::ContentError;
};

// Content that loads but cannot be played through: a record the game needs is missing, or a
// phase, suggestion or advisor leads the game into a day it cannot finish.
class UnplayableContentError : public ContentError {
public:
    using ContentError::ContentError;
};

}  // namespace tarnwick
