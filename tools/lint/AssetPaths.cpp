/*
 * Decides which asset a field or attribute names and whether that asset's files exist. A caller
 * first gets a kind from the field's type name or the attribute's name, then hands the kind and
 * the path to Resolves, and asks MissingMessage for the wording when that fails. The lookups go
 * through engine::Resources, so its root has to be set beforehand. No state is kept between calls.
 */
#include "AssetPaths.h"

#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/TextSystem.h"

#include <string>
#include <vector>

namespace tarnwick::lint {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test comes first because a text shorter than the ending would wrap the subtraction
    // and make substr throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool StartsWith(std::string_view text, std::string_view start) {
    // substr clamps the length, so a text shorter than the start simply compares unequal.
    return text.substr(0, start.size()) == start;
}

// A field's type name is "<kind> (resource path)" or "list of <kind> (resource path) (...)".
bool NamesKind(std::string_view typeName, std::string_view kind) {
    const std::string single = std::string(kind) + " (resource path)";
    return StartsWith(typeName, single) || StartsWith(typeName, "list of " + single);
}

const char* const SPRITE_BAKES[] = {"@1x.png", "@2x.png"};
const char* const CLIP_FILES[] = {".ogg", ".wav"};

// The font files of a family that are missing, in style order.
std::vector<std::string> MissingFontFiles(const std::string& family) {
    // An empty result means the family is complete, which is how Resolves reads it.
    std::vector<std::string> missing;
    for (const bool bold : {false, true}) {
        const std::string file = engine::TextSystem::FontFile(family, bold);
        if (!engine::Resources::Resolve(file)) {
            missing.push_back(file);
        }
    }
    return missing;
}

template <std::size_t N>
bool AnyExists(const std::string& path, const char* const (&endings)[N]) {
    // One existing file is enough, so a sprite with only its @2x bake passes.
    for (const char* ending : endings) {
        if (engine::Resources::Resolve(path + ending)) {
            return true;
        }
    }
    return false;
}

}  // namespace

AssetKind KindOfField(const engine::FieldInfo& field) {
    if (NamesKind(field.typeName, engine::AssetLoader<engine::Sprite>::KIND)) {
        return AssetKind::Sprite;
    }
    if (NamesKind(field.typeName, engine::AssetLoader<engine::AudioClip>::KIND)) {
        return AssetKind::AudioClip;
    }
    return AssetKind::None;
}

AssetKind KindOfContentAttribute(std::string_view attribute) {
    if (EndsWith(attribute, "Sprite")) {
        return AssetKind::Sprite;
    }
    if (EndsWith(attribute, "AudioClip")) {
        return AssetKind::AudioClip;
    }
    if (attribute == "fontFamily") {
        return AssetKind::FontFamily;
    }
    return AssetKind::None;
}

bool Resolves(AssetKind kind, const std::string& path) {
    switch (kind) {
        case AssetKind::Sprite:
            return AnyExists(path, SPRITE_BAKES);
        case AssetKind::AudioClip:
            return AnyExists(path, CLIP_FILES);
        case AssetKind::FontFamily:
            return MissingFontFiles(path).empty();
        case AssetKind::None:
            break;
    }
    // A kind of None has nothing to look for and counts as resolved, so no finding comes of it.
    return true;
}

std::string MissingMessage(AssetKind kind, const std::string& path) {
    if (kind == AssetKind::Sprite) {
        return "sprite '" + path + "' does not resolve: no " + path + "@1x.png or @2x.png";
    }
    if (kind == AssetKind::FontFamily) {
        std::string files;
        // Looks the files up again to name just the absent ones; with both gone the text joins
        // them with " or ".
        for (const std::string& file : MissingFontFiles(path)) {
            files += (files.empty() ? "" : " or ") + file;
        }
        return "font family '" + path + "' does not resolve: no " + files;
    }
    return "audio clip '" + path + "' does not resolve: no " + path + ".ogg or .wav";
}

}  // namespace tarnwick::lint
