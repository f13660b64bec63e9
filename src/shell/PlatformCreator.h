#pragma once

#include "shell/Platform.h"

#include <memory>

namespace tarnwick {

class PlatformCreator {
public:
    // The phone build's kind on Android, the desktop's everywhere else.
    static std::unique_ptr<Platform> CreatePlatform();
};

}  // namespace tarnwick
