/*
 * Builds the whole page as one string from the facts it is handed, without reading files or
 * changing anything. Fixed markup is joined with the id, collection state, endpoint and a table
 * with one row per stored line. Values from outside go through EscapeHtml, directly or by way of
 * the table cell helper, just before they enter the markup, so callers pass them in unescaped.
 */
#include "platform/analytics/PrivacyPage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ctime>

namespace tarnwick::engine {
namespace {

constexpr const char* PAGE_START = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Tarnwick - your analytics data</title>
<style>
body { font-family: sans-serif; background: #f4ecd8; color: #222222; max-width: 56em;
       margin: 2em auto; padding: 0 1em; line-height: 1.5; }
h1, h2 { color: #1d2b53; }
code { background: #ffffff; padding: 0 0.3em; }
table { border-collapse: collapse; width: 100%; background: #ffffff; }
th, td { border: 1px solid #1d2b53; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
</style>
</head>
<body>
<h1>Your analytics data</h1>
)";

constexpr const char* WHAT_IS_COLLECTED = R"(<h2>What is collected</h2>
<p>The game notes a few moments of play: a game started, a game quit, a game won and a game lost
(with its cause). Each event holds its name, the time it happened, this installation's id, the
number of games played and, at the end of a game, the day it reached. Nothing else is collected:
no name, no contact, no location, no device details.</p>
)";

constexpr const char* OPT_OUT = R"(<h2>How to opt out</h2>
<p>The <em>opt-out</em> button of the game's privacy dialog (in the settings of the title screen)
stops collection at once and deletes every event kept on this device. The choice is remembered
when the game starts again.</p>
)";

// Escapes its argument, so text that is already escaped must not be passed in, or its `&` would be
// escaped again.
std::string Cell(std::string_view text) {
    return "<td>" + PrivacyPage::EscapeHtml(text) + "</td>";
}

std::string UtcTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // The conversion fails when the year does not fit in the result; the plain number is then
    // shown. A value of 0 gives "1970-01-01 00:00:00 UTC".
    if (gmtime_r(&time, &utc) == nullptr) {
        return std::to_string(seconds);
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// One table row for an outbox line: time, event and parameters, or the raw line when it is not
// an event.
std::string EventRow(const std::string& line) {
    // The false argument turns off exceptions: text that is not JSON yields a discarded value, so
    // one bad line cannot stop the page.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    // Valid JSON that is not an object, such as `42`, is also shown raw in the middle cell.
    if (event.is_discarded() || !event.is_object()) {
        return "<tr>" + Cell("") + Cell(line) + Cell("") + "</tr>\n";
    }
    const auto time = event.find("time");
    const auto name = event.find("event");
    std::string parameters;
    // Each field is looked up separately, so a missing one or one of the wrong type only leaves
    // its own cell empty.
    if (const auto found = event.find("parameters"); found != event.end() && found->is_object()) {
        for (const auto& [key, value] : found->items()) {
            // Strings are shown without their JSON quotes and other values as JSON text. The
            // object iterates in key order, so {"games":3,"cause":"cold"} becomes "cause = cold,
            // games = 3".
            parameters += (parameters.empty() ? "" : ", ") + key + " = " +
                          (value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    return "<tr>" +
           Cell(time != event.end() && time->is_number_integer()
                    ? UtcTime(time->get<std::int64_t>())
                    : "") +
           Cell(name != event.end() && name->is_string() ? name->get<std::string>() : "") +
           Cell(parameters) + "</tr>\n";
}

std::string EventsSection(const std::vector<std::string>& events) {
    std::string html = "<h2>Events kept on this device</h2>\n";
    if (events.empty()) {
        return html + "<p>No events are kept on this device.</p>\n";
    }
    html += "<table>\n<tr><th>Time</th><th>Event</th><th>Parameters</th></tr>\n";
    // Rows keep the order of the lines given.
    for (const std::string& line : events) {
        html += EventRow(line);
    }
    return html + "</table>\n";
}

}  // namespace

std::string PrivacyPage::EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // A single pass over the input means the `&` of an inserted entity is not escaped again: `a<b
    // & c` becomes `a&lt;b &amp; c`. Bytes of multi-byte UTF-8 characters match no case and pass
    // through unchanged.
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string PrivacyPage::Html(const PrivacyPageFacts& facts) {
    std::string html = PAGE_START;
    html += fmt::format("<p>Installation id: <code>{}</code></p>\n", EscapeHtml(facts.userId));
    html += facts.collecting
                ? "<p>Collection is <strong>on</strong>.</p>\n"
                : "<p>Collection is <strong>off</strong>: nothing is noted and nothing is sent. "
                  "The events this device kept were deleted.</p>\n";
    html += WHAT_IS_COLLECTED;
    // The endpoint alone picks this sentence, whether or not collection is on.
    html += facts.endpoint.empty()
                ? "<p>The events stay on this device; they are not sent anywhere.</p>\n"
                : fmt::format(
                      "<p>The events are sent to <code>{}</code> and deleted from this "
                      "device once the server has taken them.</p>\n",
                      EscapeHtml(facts.endpoint));
    html += EventsSection(facts.events);
    html += OPT_OUT;
    return html + "</body>\n</html>\n";
}

}  // namespace tarnwick::engine
