/*
 * Collects parameters in order, turns their key objects into names and passes the event to
 * AnalyticsManager.
 */
#include "services/AnalyticsEvent.h"

#include "platform/log/Log.h"
#include "services/AnalyticsManager.h"

#include <stdexcept>

namespace tarnwick {

AnalyticsEvent::AnalyticsEvent(std::shared_ptr<const AnalyticsEventName> newEventName)
    : eventName(std::move(newEventName)) {}

void AnalyticsEvent::AddParam(std::shared_ptr<const AnalyticsEventParameter> key,
                              std::string content) {
    for (auto& entry : eventParams) {
        // Compares pointers, not names, so keys that share a name pass here and are caught only in
        // ConvertParams.
        if (entry.first == key) {
            entry.second = std::move(content);
            return;
        }
    }
    eventParams.emplace_back(std::move(key), std::move(content));
}

engine::AnalyticsParameters AnalyticsEvent::ConvertParams() const {
    engine::AnalyticsParameters parameters;
    for (const auto& [key, value] : eventParams) {
        for (const auto& converted : parameters) {
            // Two separate keys both left at the default name "Undefined" collide here, for
            // example.
            if (converted.first == key->EventParameter) {
                throw std::invalid_argument("duplicate key " + key->EventParameter);
            }
        }
        parameters.emplace_back(key->EventParameter, value);
    }
    return parameters;
}

void AnalyticsEvent::Log() const {
    engine::AnalyticsParameters parameters;
    try {
        parameters = ConvertParams();
    } catch (const std::invalid_argument& error) {
        // The exception ends here, so a refused event costs the caller only this error entry.
        engine::Log::Error("AnalyticsEvent - the event {} is not sent: {}", eventName->EventName,
                           error.what());
        return;
    }
    AnalyticsManager::LogEvent(eventName->EventName, parameters);
}

void AnalyticsEvent::Send() const {
    Log();
    // Runs even when Log refused the event, so events logged earlier are still flushed.
    AnalyticsManager::FlushEvents();
}

}  // namespace tarnwick
