/*
 * Formats load diagnostics and joins them with newlines into the exception's message.
 */
#include "platform/scene/LoadError.h"

namespace tarnwick::engine {
namespace {
std::string Summarize(const std::vector<LoadDiagnostic>& diagnostics) {
    std::string text;
    for (const auto& diagnostic : diagnostics) {
        if (!text.empty()) {
            text += '\n';
        }
        text += diagnostic.ToString();
    }
    return text;
}
}  // namespace

std::string LoadDiagnostic::ToString() const {
    std::string text = file + ":" + std::to_string(line) + ": " + message;
    if (!chain.empty()) {
        text += " (in " + chain + ")";
    }
    return text;
}

// The base class is initialized before the members, so Summarize reads the vector before it is
// moved into diagnostics_.
LoadError::LoadError(std::vector<LoadDiagnostic> diagnostics)
    : std::runtime_error(Summarize(diagnostics)), diagnostics_(std::move(diagnostics)) {}

}  // namespace tarnwick::engine
