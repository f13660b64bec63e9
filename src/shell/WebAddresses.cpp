/*
 * Reads address settings from a text resource: Load fetches the text and Parse splits it into
 * lines. Neither looks at the addresses themselves; Checked is a separate step for whoever uses
 * one.
 */
#include "shell/WebAddresses.h"

#include "content/InvariantText.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace tarnwick {

WebAddresses WebAddresses::Parse(std::string_view text) {
    WebAddresses addresses;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = InvariantText::TrimBlanks(text.substr(0, end));
        // The last line may lack a newline. The text is then emptied explicitly, since npos + 1
        // wraps to 0 and the loop would read the same line forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so a warning gives the line's
        // number in the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Only the first '=' separates: "supportUrl = a?b=c" gives the value "a?b=c". Without any
        // '=' the name is empty, matches no key and ends in the warning.
        const std::size_t equals = line.find('=');
        const std::string_view name = InvariantText::TrimBlanks(
            line.substr(0, equals == std::string_view::npos ? 0 : equals));
        const std::string value(equals == std::string_view::npos
                                    ? std::string_view{}
                                    : InvariantText::TrimBlanks(line.substr(equals + 1)));
        if (name == PRIVACY_POLICY_KEY) {
            addresses.privacyPolicyUrl = value;
        } else if (name == SUPPORT_KEY) {
            addresses.supportUrl = value;
        } else {
            engine::Log::Warning("WebAddresses - {} line {}: \"{}\" names no address setting",
                                 RESOURCE_PATH, lineNumber, line);
        }
    }
    return addresses;
}

WebAddresses WebAddresses::Load() {
    const auto asset = engine::Resources::LoadText(RESOURCE_PATH);
    if (asset == nullptr) {
        engine::Log::Info("WebAddresses - no {} in the data: no privacy policy or support page",
                          RESOURCE_PATH);
        return {};
    }
    return Parse(asset->text());
}

std::string WebAddresses::Checked(std::string_view name, std::string_view address) {
    // Unset is a normal case and returns without a log line, unlike a refused address.
    if (address.empty()) {
        return {};
    }
    if (!engine::UrlOpener::IsWebAddress(address)) {
        engine::Log::Error(
            "WebAddresses - {} is not an http or https address; its button is hidden", name);
        return {};
    }
    return std::string(address);
}

}  // namespace tarnwick
