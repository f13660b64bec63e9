// The localization table reader on arbitrary bytes, as the contents of the table file. Lines and
// columns must put the text back together exactly, and every entry must hold only languages of
// the header, never more texts than it has languages, and no separator inside a text.

#include "services/LocalizationTableReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tarnwick::LocalizationTableReader;

// Checks the table reader in two stages: the line and column splitters must return pieces that add
// up to the input, then a full read must give entries that agree with its header. The read is
// repeated into new containers and compared with the first. A broken rule ends in an abort after a
// message, so whatever runs the entry sees a crash.
[[noreturn]] void Fail(const char* what, std::string_view text) {
    // The length is passed explicitly because a string_view need not end in a null byte.
    std::fprintf(stderr, "localization reader: %s\n%.*s\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

bool HasSeparator(std::string_view text) {
    return text.find_first_of("\t\r\n") != std::string_view::npos;
}

// Counts line breaks independently of the reader and compares totals. For "a\r\nb\n" there are two
// breaks in three bytes, so three lines are expected ("a", "b" and an empty one); their two bytes
// plus three make the input's five.
void CheckLines(std::string_view bytes) {
    const std::vector<std::string> lines = LocalizationTableReader::GetLocalizationFileLines(bytes);
    std::size_t separators = 0;
    std::size_t separatorBytes = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            ++separatorBytes;
            // A line feed right after a carriage return belongs to the same break: its byte
            // counts, but no new break does.
            if (!(bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r')) {
                ++separators;
            }
        }
    }
    std::size_t lineBytes = 0;
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos) {
            Fail("a line holds a line break", line);
        }
        lineBytes += line.size();
        std::string joined;
        for (const std::string& column :
             LocalizationTableReader::GetLocalizationFileLineColumns(line)) {
            joined += column;
            joined += '\t';
        }
        // Drops the tab added after the last column. This relies on at least one column, so an
        // empty line has to come back as one empty column.
        joined.pop_back();
        if (joined != line) {
            Fail("the columns do not make the line again", line);
        }
    }
    // Empty input has no lines at all, whereas a single "\n" has two empty ones.
    const std::size_t expectedLines = bytes.empty() ? 0 : separators + 1;
    if (lines.size() != expectedLines || lineBytes + separatorBytes != bytes.size()) {
        Fail("the lines do not make the text again", bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckLines(bytes);

    std::vector<std::string> languages;
    LocalizationTableReader::LocalizedTexts entries;
    LocalizationTableReader::Read(bytes, languages, entries);
    for (const auto& [id, translations] : entries) {
        if (HasSeparator(id)) {
            Fail("an id holds a separator", id);
        }
        if (translations.size() > languages.size()) {
            Fail("an entry has more texts than the header has languages", id);
        }
        for (const auto& [language, text] : translations) {
            bool known = false;
            for (const std::string& header : languages) {
                known = known || header == language;
            }
            if (!known) {
                Fail("an entry holds a language the header does not name", language);
            }
            if (HasSeparator(text)) {
                Fail("a text holds a separator", text);
            }
        }
    }

    // Starting from empty containers keeps the first result out of the second, so a difference can
    // only come from the reading itself.
    std::vector<std::string> againLanguages;
    LocalizationTableReader::LocalizedTexts againEntries;
    LocalizationTableReader::Read(bytes, againLanguages, againEntries);
    if (againLanguages != languages || againEntries != entries) {
        Fail("reading the same text twice gives two tables", bytes);
    }
    return 0;
}
