// The save reader on arbitrary bytes, as the contents of the save file: the first line is read
// as a profile. A profile that reads must write a single line that reads back to the same text.

#include "player/JsonGameSerializer.h"
#include "player/LocalSaveGameStorage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "save reader: %s\n%s\n", what, text.c_str());
    std::abort();
}

void CheckRewrite(const tarnwick::LocalPlayerData& profile) {
    using tarnwick::JsonGameSerializer;
    const std::string text = JsonGameSerializer::Serialize(profile);
    const std::vector<std::string> lines =
        tarnwick::LocalSaveGameStorage::SplitLines("\xEF\xBB\xBF" + text + "\n");
    if (lines.size() != 1 || lines.front() != text) {
        Fail("the written profile is not one line", text);
    }
    const std::optional<tarnwick::LocalPlayerData> again = JsonGameSerializer::Deserialize(text);
    if (!again) {
        Fail("the written profile does not read back", text);
    }
    if (JsonGameSerializer::Serialize(*again) != text) {
        Fail("the profile read back writes another text", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = tarnwick::LocalSaveGameStorage::SplitLines(bytes);
    if (!lines.empty()) {
        if (const auto profile = tarnwick::JsonGameSerializer::Deserialize(lines.front())) {
            CheckRewrite(*profile);
        }
    }
    if (const auto profile = tarnwick::JsonGameSerializer::Deserialize(bytes)) {
        CheckRewrite(*profile);
    }
    return 0;
}
