/*
 * Turns the written form of a bot's plan into a Plan and back. Parsing cuts the text at the
 * slashes and hands each part to the function for its position, which splits off the argument
 * after "=" and checks it. Whatever does not fit goes through Refuse as std::invalid_argument. One
 * table of option names serves both directions, while the advisor names are spelled out separately
 * in the parser and in the writer.
 */
#include "Plan.h"

#include "content/TarnwickGameConstants.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tarnwick::sim {
namespace {

constexpr std::string_view PLAN_FORM = "ADVISOR/OPTION[/ignore=ID]";

// Read by name in OptionRuleOf and by kind in OptionRuleName, so a new OptionKind needs a row here
// for both to know it; the error message lists the names separately.
constexpr std::array<std::pair<std::string_view, Plan::OptionKind>, 8> OPTION_RULES{{
    {"random", Plan::OptionKind::Random},
    {"heuristic", Plan::OptionKind::Heuristic},
    {"forecast", Plan::OptionKind::Forecast},
    {"first", Plan::OptionKind::First},
    {"second", Plan::OptionKind::Second},
    {"cheapest", Plan::OptionKind::Cheapest},
    {"lowgrowth", Plan::OptionKind::LowGrowth},
    {"vaccine", Plan::OptionKind::Vaccine},
}};

// Marked [[noreturn]] so that callers may dereference an optional right after the check that
// refuses an empty one.
[[noreturn]] void Refuse(const std::string& why) {
    throw std::invalid_argument(why);
}

// Gives one part more than there are separators and keeps empty ones: "random//" becomes "random",
// "" and "". The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A rule's name and, after "=", its argument.
struct Rule {
    std::string_view name;
    std::optional<std::string_view> argument;
};

// Cuts at the first "=" only. "forecast" has no argument while "forecast=" has an empty one, which
// ForecastDays refuses instead of taking the default.
Rule RuleOf(std::string_view part) {
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) {
        return {part, std::nullopt};
    }
    return {part.substr(0, equals), part.substr(equals + 1)};
}

// from_chars stops at the first character it cannot use, so the end is compared too: "12x" reads
// 12 but is refused. A leading space or plus sign and a value too large for int are refused as
// well, while "-3" passes and is left to the callers' checks.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

int ForecastDays(const Rule& rule) {
    if (!rule.argument) {
        return Plan::DEFAULT_FORECAST_DAYS;
    }
    const std::optional<int> days = WholeNumber(*rule.argument);
    if (!days || *days < 1 || *days > Plan::MAX_FORECAST_DAYS) {
        Refuse(fmt::format("forecast days \"{}\" are not a whole number from 1 to {}",
                           *rule.argument, Plan::MAX_FORECAST_DAYS));
    }
    return *days;
}

// The id must be one of ADVISOR_IDS, so a number outside that list fails here with the valid ids
// in the message.
std::int32_t AdvisorId(std::string_view rule, const std::optional<std::string_view>& argument) {
    if (!argument) {
        Refuse(fmt::format("{} needs an advisor id: {}=ID", rule, rule));
    }
    const std::optional<int> id = WholeNumber(*argument);
    const auto& ids = TarnwickGameConstants::ADVISOR_IDS;
    if (!id || std::find(ids.begin(), ids.end(), *id) == ids.end()) {
        Refuse(fmt::format("{}={}: \"{}\" is not an advisor id ({})", rule, *argument, *argument,
                           fmt::join(ids, ", ")));
    }
    return *id;
}

void RefuseArgument(const Rule& rule, std::string_view kind) {
    if (rule.argument) {
        Refuse(fmt::format("the {} rule {} takes no \"={}\"", kind, rule.name, *rule.argument));
    }
}

Plan::AdvisorRule AdvisorRuleOf(std::string_view part) {
    const Rule rule = RuleOf(part);
    Plan::AdvisorRule advisor;
    if (rule.name == "random" || rule.name == "heuristic") {
        RefuseArgument(rule, "advisor");
        advisor.kind =
            rule.name == "random" ? Plan::AdvisorKind::Random : Plan::AdvisorKind::Heuristic;
    } else if (rule.name == "forecast") {
        advisor.kind = Plan::AdvisorKind::Forecast;
        advisor.forecastDays = ForecastDays(rule);
    } else if (rule.name == "prefer") {
        advisor.kind = Plan::AdvisorKind::Prefer;
        advisor.preferredId = AdvisorId(rule.name, rule.argument);
    } else {
        Refuse(fmt::format(
            "unknown advisor rule \"{}\" (random, heuristic, forecast[=DAYS] or prefer=ID)", part));
    }
    return advisor;
}

Plan::OptionRule OptionRuleOf(std::string_view part) {
    const Rule rule = RuleOf(part);
    const auto found =
        std::find_if(OPTION_RULES.begin(), OPTION_RULES.end(),
                     [&rule](const auto& entry) { return entry.first == rule.name; });
    if (found == OPTION_RULES.end()) {
        Refuse(
            fmt::format("unknown option rule \"{}\" (random, heuristic, forecast[=DAYS], first, "
                        "second, cheapest, lowgrowth or vaccine)",
                        part));
    }
    Plan::OptionRule option;
    option.kind = found->second;
    if (option.kind == Plan::OptionKind::Forecast) {
        option.forecastDays = ForecastDays(rule);
    } else {
        RefuseArgument(rule, "option");
    }
    return option;
}

std::int32_t IgnoredIdOf(std::string_view part) {
    const Rule rule = RuleOf(part);
    if (rule.name != "ignore") {
        Refuse(fmt::format("\"{}\" after the option rule is not ignore=ID ({})", part, PLAN_FORM));
    }
    return AdvisorId(rule.name, rule.argument);
}

std::string_view OptionRuleName(Plan::OptionKind kind) {
    for (const auto& [name, entry] : OPTION_RULES) {
        if (entry == kind) {
            return name;
        }
    }
    // Reached only by a kind with no row in OPTION_RULES.
    return "heuristic";
}

}  // namespace

Plan ParsePlan(std::string_view text) {
    if (text == "random" || text == "heuristic") {
        // Recurses once at most, as the expanded text holds a slash and equals neither word. The
        // temporary string lives until the call returns, and Plan keeps no view into it.
        return ParsePlan(fmt::format("{}/{}", text, text));
    }
    const std::vector<std::string_view> parts = Split(text, '/');
    if (parts.size() < 2 || parts.size() > 3) {
        Refuse(fmt::format("\"{}\" is not a plan: {} (random and heuristic stand alone)", text,
                           PLAN_FORM));
    }
    Plan plan;
    plan.advisor = AdvisorRuleOf(parts[0]);
    plan.option = OptionRuleOf(parts[1]);
    if (parts.size() == 3) {
        plan.ignoredId = IgnoredIdOf(parts[2]);
    }
    // An absent ignoredId compares unequal to any id, so this refuses only a plan that prefers the
    // very advisor it ignores.
    if (plan.advisor.kind == Plan::AdvisorKind::Prefer &&
        plan.ignoredId == plan.advisor.preferredId) {
        Refuse(fmt::format("prefer={0} and ignore={0} contradict each other", *plan.ignoredId));
    }
    return plan;
}

std::string PlanText(const Plan& plan) {
    std::string text;
    switch (plan.advisor.kind) {
        case Plan::AdvisorKind::Random:
            text = "random";
            break;
        case Plan::AdvisorKind::Heuristic:
            text = "heuristic";
            break;
        case Plan::AdvisorKind::Forecast:
            // The days are written even when they are the default, so "forecast/first" comes back
            // as "forecast=10/first"; parsing that gives an equal Plan.
            text = fmt::format("forecast={}", plan.advisor.forecastDays);
            break;
        case Plan::AdvisorKind::Prefer:
            text = fmt::format("prefer={}", plan.advisor.preferredId);
            break;
    }
    text += fmt::format("/{}", OptionRuleName(plan.option.kind));
    if (plan.option.kind == Plan::OptionKind::Forecast) {
        text += fmt::format("={}", plan.option.forecastDays);
    }
    if (plan.ignoredId) {
        text += fmt::format("/ignore={}", *plan.ignoredId);
    }
    return text;
}

}  // namespace tarnwick::sim
