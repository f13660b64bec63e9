/*
 * Makes, checks and keeps the installation's UUID. Loading returns the stored text if it passes
 * validation; otherwise random bytes are drawn, stamped with version and variant, formatted and
 * written back. Generation and validation must agree on the layout, or a stored id would be
 * rejected and replaced at the next load.
 */
#include "platform/analytics/InstallationId.h"

#include "platform/analytics/AnalyticsFiles.h"
#include "platform/log/Log.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

namespace tarnwick::engine {
namespace {

constexpr const char* HEX_DIGITS = "0123456789abcdef";

bool IsHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

std::array<std::uint8_t, 16> RandomBytes() {
    std::array<std::uint8_t, 16> bytes{};
    try {
        std::random_device device;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            const std::uint32_t word = device();
            // Splits each 32-bit word from its low byte up: 0x11223344 fills four places with 44,
            // 33, 22, 11.
            for (std::size_t j = 0; j < 4; ++j) {
                bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
            }
        }
    } catch (const std::exception& error) {
        // Without an entropy source the id is still unique enough to tell installations apart.
        Log::Warning("Analytics - no random device ({}); the id is drawn from the clock",
                     error.what());
        std::mt19937_64 fallback(static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()));
        // Overwrites all 16 bytes, including those filled before the device threw.
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(fallback());
        }
    }
    return bytes;
}

// Only the end is trimmed, which removes the newline LoadOrCreate stores after the id; leading
// blanks make the text invalid.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::string InstallationId::Generate() {
    std::array<std::uint8_t, 16> bytes = RandomBytes();
    // The high four bits of byte 6 become the version and the top two bits of byte 8 the variant:
    // 0xAB turns into 0x4B, and 0xFF into 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, as
        // IsHyphenPosition expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(HEX_DIGITS[bytes[i] >> 4]);
        text.push_back(HEX_DIGITS[bytes[i] & 0x0F]);
    }
    return text;
}

bool InstallationId::IsValid(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (IsHyphenPosition(i) ? c != '-' : !hex) {
            return false;
        }
    }
    // Positions 14 and 19 hold the first digits of bytes 6 and 8, the ones Generate stamps.
    const char variant = text[19];
    return text[14] == '4' &&
           (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

std::string InstallationId::LoadOrCreate(const std::filesystem::path& file) {
    const std::optional<std::string> stored = analytics_files::Read(file);
    if (stored.has_value()) {
        const std::string_view text = Trimmed(*stored);
        if (IsValid(text)) {
            return std::string(text);
        }
        Log::Warning("Analytics - the installation id file {} is damaged; a new id is made",
                     file.string());
    }
    // Reached without a warning when the file could not be read.
    std::string id = Generate();
    if (!analytics_files::Replace(file, id + "\n")) {
        Log::Warning("Analytics - the installation id cannot be stored in {}", file.string());
    }
    return id;
}

}  // namespace tarnwick::engine
