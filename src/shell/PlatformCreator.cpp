/*
 * Picks the Platform kind at compile time and answers the language question for all kinds from the
 * engine's device language, since none of them overrides it.
 */
#include "shell/PlatformCreator.h"

#include "platform/device/DeviceLanguage.h"

namespace tarnwick {

std::optional<std::string> Platform::GetCurrentLanguage() const {
    return engine::DeviceLanguage::CurrentLanguageName();
}

std::unique_ptr<Platform> PlatformCreator::CreatePlatform() {
#if defined(__ANDROID__)
    return std::make_unique<AndroidPlatform>();
#else
    return std::make_unique<StandalonePlatform>();
#endif
}

}  // namespace tarnwick
