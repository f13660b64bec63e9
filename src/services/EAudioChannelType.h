#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

enum class EAudioChannelType : std::int32_t { Music = 0, Sfx = 1 };

// The value's name as messages print it ("Music", "Sfx"); a value outside the enumeration prints
// as its number.
inline std::string ToString(EAudioChannelType type) {
    switch (type) {
        case EAudioChannelType::Music:
            return "Music";
        case EAudioChannelType::Sfx:
            return "Sfx";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace tarnwick
