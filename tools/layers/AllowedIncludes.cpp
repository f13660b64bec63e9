/*
 * Turns the text of an exception list into entries the layer check can look up, and gathers the
 * faults it meets on the way. Read loads the file and hands its text to Parse, which feeds the
 * trimmed lines one by one to ParseLine. A faulty line becomes an error instead of stopping the
 * parse, so one run reports them all; only an unopenable file throws.
 */
#include "AllowedIncludes.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

namespace tarnwick::layers {
namespace {

// The file is read in binary mode, so "\r" is stripped here for lists with CRLF line ends.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

AllowedIncludes AllowedIncludes::Read(const std::filesystem::path& listFile,
                                      std::string displayName) {
    std::ifstream stream(listFile, std::ios::binary);
    if (!stream) {
        throw CannotReadList("cannot read the list of allowed upward includes " +
                             listFile.string());
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), std::move(displayName));
}

AllowedIncludes AllowedIncludes::Parse(const std::string& text, std::string displayName) {
    AllowedIncludes list;
    list.displayName_ = std::move(displayName);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        list.ParseLine(Trimmed(line), number);
    }
    return list;
}

void AllowedIncludes::ParseLine(const std::string& line, int number) {
    if (line.empty() || line.front() == '#') {
        return;
    }
    // For `src/content/A.cpp: "screens/B.h"  # shared type`, group 1 is the file, group 2 the
    // include with its quotes, and group 4 the reason. The "#" part is optional here so that a
    // missing reason gets its own message below.
    static const std::regex entryPattern(R"re(^([^\s:]+):\s+(<[^>]+>|"[^"]+")\s*(#\s*(.*))?$)re");
    std::smatch match;
    if (!std::regex_match(line, match, entryPattern)) {
        errors_.push_back(
            Locate(number, "expected \"file: include  # why\", found \"" + line + "\""));
        return;
    }
    Entry entry{match[1].str(), match[2].str(), number};
    if (Trimmed(match[4].str()).empty()) {
        errors_.push_back(Locate(
            number, entry.file + ": " + entry.include + " gives no reason: add one after \"#\""));
        return;
    }
    const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& listed) {
        return listed.file == entry.file && listed.include == entry.include;
    });
    // The first entry stays valid; the repeat is reported and not stored.
    if (same != entries_.end()) {
        errors_.push_back(Locate(number, entry.file + ": " + entry.include +
                                             " is listed twice (first at line " +
                                             std::to_string(same->line) + ")"));
        return;
    }
    entries_.push_back(std::move(entry));
}

bool AllowedIncludes::Allows(const std::string& file, const std::string& include) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.file == file && entry.include == include;
    });
}

std::string AllowedIncludes::Locate(int line, const std::string& message) const {
    return displayName_ + ":" + std::to_string(line) + ": " + message;
}

}  // namespace tarnwick::layers
