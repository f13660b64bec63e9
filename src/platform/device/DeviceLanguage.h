#pragma once

// The device's language, as the English name the content's language tags are written against
// ("English", "Portuguese", "ChineseTraditional", ...). The desktop reports its preferred locales
// through SDL (LANGUAGE, LC_ALL, LC_MESSAGES, LANG on Linux); the first one whose language has a
// name wins, so "sw:en" reads as English. "C", "POSIX" and languages without a name read as none.

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::engine {

class DeviceLanguage {
public:
    // None when the device reports no language the game has a name for.
    static std::optional<std::string> CurrentLanguageName();
    // The name of a locale's language ("pt", "zh" with country "TW", ...); letter case ignored.
    static std::optional<std::string> NameForLocale(std::string_view language,
                                                    std::string_view country);
};

}  // namespace tarnwick::engine
