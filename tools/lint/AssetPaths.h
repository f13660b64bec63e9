#pragma once

// Sprite and clip paths are checked against the files Resources would load: a sprite by its
// baked "<path>@1x.png" or "<path>@2x.png" (either serves, the loader falls back to the other),
// a clip by "<path>.ogg" or "<path>.wav", a font family by both "<path>-Regular.ttf" and
// "<path>-Bold.ttf" (a language's texts come in both). Looking for the files, rather than loading
// them, keeps the linter from decoding every picture and tune of the game.

#include <string>
#include <string_view>

namespace tarnwick::engine {
struct FieldInfo;
}

namespace tarnwick::lint {

enum class AssetKind { None, Sprite, AudioClip, FontFamily };

// The kind of asset a component field names, from its declared type (single or a list).
AssetKind KindOfField(const engine::FieldInfo& field);
// The kind of asset a content attribute names: "...Sprite" attributes are sprites,
// "...AudioClip" attributes are clips, "fontFamily" (a language's) a font family.
AssetKind KindOfContentAttribute(std::string_view attribute);

bool Resolves(AssetKind kind, const std::string& path);
// "sprite 'p' does not resolve: no p@1x.png or p@2x.png"
std::string MissingMessage(AssetKind kind, const std::string& path);

}  // namespace tarnwick::lint
