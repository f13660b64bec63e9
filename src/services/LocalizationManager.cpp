/*
 * Turns localization ids into text in the player's language and shows it in text fields with the
 * matching font and direction. Init loads the language records and starts listening for language
 * choices; the text table is read later, on the first GetText. The current language is not stored
 * here but looked up from the player settings each time, so a choice takes effect as soon as it is
 * written there. A choice is stored, saved and then broadcast, in that order.
 */
#include "services/LocalizationManager.h"

#include "content/LocalizationXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/EventMessageManager.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentType.h"
#include "platform/text/Unicode.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/LanguageChangedEvent.h"
#include "services/LanguageSelectedEvent.h"

#include <cctype>
#include <cstdint>

namespace tarnwick {
namespace {

// Works byte by byte, as in "pt-BR" to "pt-br". The cast to unsigned char is needed because
// std::tolower is undefined for negative values other than EOF.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Replaces every occurrence of `from` (not empty), going on after each inserted `to`.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern is found at any position, so the loop below would never end.
    if (from.empty()) {
        return;
    }
    // Searching on from behind the inserted text keeps a replacement that contains the pattern
    // from being replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Counts the UTF-8 bytes that are not continuation bytes (binary 10xxxxxx). For "é", bytes C3 A9,
// C3 is counted and A9 is not, which gives 1.
std::int64_t CodePointCount(std::string_view text) {
    std::int64_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

using LanguageList = std::vector<std::shared_ptr<const LocalizationXmlModel>>;

// Returns the first record, in list order, with a matching tag. Tags reach `matches` in lower
// case, so the code it compares with must be in lower case too. Empty tags are skipped because an
// empty prefix would match any code.
template <typename Matches>
std::shared_ptr<const LocalizationXmlModel> FindByTag(const std::optional<LanguageList>& models,
                                                      Matches matches) {
    if (!models) {
        return nullptr;
    }
    for (const auto& model : *models) {
        for (const std::string& tag : model->tags) {
            if (!tag.empty() && matches(LowerCase(tag))) {
                return model;
            }
        }
    }
    return nullptr;
}

}  // namespace

void LocalizationManager::DescribeType(engine::ComponentType& type) {
    type.Field("localizationFile", &LocalizationManager::localizationFile,
               "the localization table: TAB-separated, one column per language")
        .Field("latinFont", &LocalizationManager::latinFont,
               "the font family (as fonts/NotoSans) of languages whose record names none and says "
               "useLatinFont");
}

// Unset, as opposed to empty, is the state that makes GetText read the table, so clearing here
// leads to a fresh load.
void LocalizationManager::OnMonoSingletonAwake() {
    localizationXmlModels.reset();
    localizedTexts.reset();
    localizedLanguages.reset();
}

// The handler's lambda holds a bare `this`, so it has to be unregistered before the manager goes
// away. Without an earlier Init there is nothing to remove.
void LocalizationManager::OnMonoSingletonDestroyed() {
    if (languageSelectedHandler_) {
        Messages::EventMessageManager::instance().RemoveHandler(LanguageSelectedEvent::EVENT_NAME,
                                                                this);
        languageSelectedHandler_.reset();
    }
}

void LocalizationManager::Init() {
    localizationXmlModels = XmlModelManager::instance().FindModels<LocalizationXmlModel>();
    nonLatinFont = NON_LATIN_FONT_PATH;
    std::vector<std::string> families = Fonts().FallbackOrder(*localizationXmlModels);
    // A missing font file is reported here, but its family stays in the list handed to the text
    // system.
    for (const std::string& family : families) {
        const std::string file = engine::TextSystem::FontFile(family, false);
        if (!engine::Resources::Resolve(file)) {
            engine::Log::Warning(
                "LocalizationManager - no font at {}: its texts use the other fonts", file);
        }
    }
    engine::TextSystem::Instance().SetFontFamilies(std::move(families));
    // The handler is made once and kept, so a repeated Init registers the same object and not a
    // second one.
    if (!languageSelectedHandler_) {
        languageSelectedHandler_ = std::make_shared<Messages::EventMessageHandler>(
            this,
            [this](const Messages::EventMessage& message) { OnLanguageSelectedEvent(message); });
    }
    Messages::EventMessageManager::instance().AddHandler(LanguageSelectedEvent::EVENT_NAME,
                                                         languageSelectedHandler_);
}

// Empty when no settings are attached as well as when the player has not chosen; callers treat
// both alike.
std::optional<std::string> LocalizationManager::PlayerLanguageId() const {
    return playerSettings != nullptr ? playerSettings->GetLanguageId() : std::nullopt;
}

// Gives the translation, or the id itself when there is none, so the result is empty only for a
// missing id. The first call with an id loads the table.
std::optional<std::string> LocalizationManager::GetText(
    const std::optional<std::string>& localizationId) {
    if (!localizationId) {
        return std::nullopt;
    }
    if (!localizedTexts) {
        LoadLocalizedTexts();
    }
    if (auto text = GetLocalizedText(*localizationId)) {
        return text;
    }
    // The insert succeeds once per id, so a text that is refreshed often warns a single time. An
    // empty id is not reported.
    if (localizedTexts && !localizationId->empty() &&
        reportedMissingIds_.insert(*localizationId).second) {
        engine::Log::Warning("LocalizationManager - no text for the id {}: the id is shown instead",
                             *localizationId);
    }
    return localizationId;
}

// Returns the text as the table has it: "%n%" marks and parameters are still in place, because
// ShowText is what replaces them.
std::optional<std::string> LocalizationManager::GetPlainText(
    const std::optional<std::string>& localizationId) {
    return GetText(localizationId);
}

std::optional<std::string> LocalizationManager::GetLocalizedText(
    const std::string& localizationId) {
    if (!localizedTexts) {
        return std::nullopt;
    }
    const auto entry = localizedTexts->find(localizationId);
    if (entry == localizedTexts->end()) {
        return std::nullopt;
    }
    const auto& translations = entry->second;
    // The player's language is tried first, then the default one. A translation that is present is
    // used even when it is an empty string; the fallback is for a missing entry.
    if (const auto language = PlayerLanguageId()) {
        if (const auto text = translations.find(*language); text != translations.end()) {
            return text->second;
        }
    }
    if (const auto text = translations.find(DEFAULT_LANGUAGE_ID); text != translations.end()) {
        return text->second;
    }
    return std::nullopt;
}

void LocalizationManager::SetLocalizedText(engine::Text& textField,
                                           const std::optional<std::string>& localizationId) {
    // The null parameter tells ShowText to skip the substitution.
    ShowText(textField, localizationId, nullptr, {});
}

// The isolate keeps the wrapped text in left-to-right order and stops it from affecting the order
// of the text around it, for example a figure inside an Arabic sentence.
std::string LocalizationManager::LeftToRightIsolate(const std::string& text) {
    // U+2066 LEFT-TO-RIGHT ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE.
    return "\u2066" + text + "\u2069";
}

// The parameter is searched for exactly as passed, with no marks added around it, and each
// occurrence is replaced.
void LocalizationManager::SetLocalizedTextWithParameter(
    engine::Text& textField, const std::optional<std::string>& localizationId,
    const std::string& parameter, const std::string& parameterValue) {
    ShowText(textField, localizationId, &parameter, parameterValue);
}

void LocalizationManager::ShowText(engine::Text& textField,
                                   const std::optional<std::string>& localizationId,
                                   const std::string* parameter,
                                   const std::string& parameterValue) {
    std::string text = GetText(localizationId).value_or("");
    // A language without a record is shown in the default language, whose font is Latin.
    const auto language = FindLocalizationXmlModelWithLanguageId(PlayerLanguageId());
    // Set before the text goes in, because the right-to-left path lays the field out and its line
    // breaks depend on the font.
    textField.fontFamily = FontFamilyOf(language.get());
    // Line breaks come before the parameter, so a "%n%" inside the value is shown as it is. "Hi
    // NAME%n%Go" with NAME set to "Ann" becomes "Hi Ann", a line break and "Go".
    ReplaceAll(text, "%n%", "\n");
    if (parameter != nullptr) {
        ReplaceAll(text, *parameter, parameterValue);
    }
    TryFixRightToLeftText(textField, text, localizationId);
    engine::UiSystem::Layout();
    textField.ForceLayout();
}

// Sets the field's text and paragraph direction, and brings the layout direction in line with the
// current language on the way. Right-to-left text is also laid out at once and its line ranges are
// checked; the checks only log and leave the text as it is.
void LocalizationManager::TryFixRightToLeftText(engine::Text& textField,
                                                const std::string& localizedText,
                                                const std::optional<std::string>& localizationId) {
    const auto language = GetCurrentLanguage();
    FollowLanguageDirection(language.get());
    if (language == nullptr || !language->isRightToLeft) {
        // Left-to-right languages take each paragraph's direction from its first letter.
        textField.direction = engine::ParagraphDirection::Auto;
        textField.SetText(localizedText);
        return;
    }
    std::string text = localizedText;
    ReplaceAll(text, "\r", "");
    // A text without an Arabic letter (a signed number, a name in Latin letters) keeps its own
    // order, as the figures the game shows unlocalized do; the layout still aligns it right.
    if (!engine::unicode::HasRightToLeftLetter(engine::unicode::DecodeUtf8(text))) {
        textField.direction = engine::ParagraphDirection::Auto;
        textField.SetText(text);
        return;
    }
    textField.direction = engine::ParagraphDirection::RightToLeft;
    textField.SetText(text);
    // The lines read below would otherwise not be those of the text just set.
    textField.ForceLayout();

    const std::string id = localizationId.value_or("");
    const std::int64_t length = CodePointCount(text);
    const auto& lines = textField.layout().lines;
    // A line runs from its first character to the start of the next, the last one to the end of
    // the text. With length 10 and lines starting at 0 and 6, the counts are 6 and 4; a last line
    // starting at 10 would have 0 and be reported.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int64_t start = lines[i].firstCharacterIndex;
        const std::int64_t end = i + 1 < lines.size()
                                     ? static_cast<std::int64_t>(lines[i + 1].firstCharacterIndex)
                                     : length;
        const std::int64_t n = end - start;
        if (n <= 0) {
            engine::Log::Warning("localizationId:{} length <= 0", id);
        } else if (n > length) {
            engine::Log::Warning("localization Id:{} length:{} > textField length:{}", id, n,
                                 length);
        }
    }
}

// Null when no language is chosen, when the records are not loaded yet, or when no record has the
// chosen id.
std::shared_ptr<const LocalizationXmlModel> LocalizationManager::GetCurrentLanguage() const {
    return FindLocalizationXmlModelWithLanguageId(PlayerLanguageId());
}

std::shared_ptr<const LocalizationXmlModel>
LocalizationManager::FindLocalizationXmlModelWithLanguageId(
    const std::optional<std::string>& languageId) const {
    if (!languageId || !localizationXmlModels) {
        return nullptr;
    }
    for (const auto& model : *localizationXmlModels) {
        // The wanted id has a value at this point, so a record without a language id cannot match.
        if (model->languageId == languageId) {
            return model;
        }
    }
    return nullptr;
}

// The exact pass goes over all records before a prefix is accepted. For "pt-BR", a record tagged
// "pt-br" wins even if one tagged "pt" comes earlier in the list.
std::shared_ptr<const LocalizationXmlModel> LocalizationManager::FindLocalizationXmlModel(
    std::string_view languageCode) const {
    const std::string code = LowerCase(languageCode);
    if (auto exact = FindLocalizationXmlModelWithExactMatch(code)) {
        return exact;
    }
    return FindLocalizationXmlModelWithPartialMatch(code);
}

std::shared_ptr<const LocalizationXmlModel>
LocalizationManager::FindLocalizationXmlModelWithExactMatch(std::string_view languageCode) const {
    return FindByTag(localizationXmlModels,
                     [languageCode](const std::string& tag) { return tag == languageCode; });
}

std::shared_ptr<const LocalizationXmlModel>
LocalizationManager::FindLocalizationXmlModelWithPartialMatch(std::string_view languageCode) const {
    // The tag must be a prefix of the code, not the reverse: tag "en" accepts "en-us", but tag
    // "en-us" does not accept "en". Among several fitting tags the first in record order wins, not
    // the longest.
    return FindByTag(localizationXmlModels, [languageCode](const std::string& tag) {
        return languageCode.substr(0, tag.size()) == tag;
    });
}

// The default language stands in for an unknown device language, one that matches no record, and a
// record that has no language id.
std::string LocalizationManager::LanguageIdForDevice(
    const std::optional<std::string>& deviceLanguage) const {
    if (deviceLanguage) {
        if (const auto record = FindLocalizationXmlModel(*deviceLanguage);
            record != nullptr && record->languageId) {
            return *record->languageId;
        }
    }
    return DEFAULT_LANGUAGE_ID;
}

void LocalizationManager::OnLanguageSelectedEvent(const Messages::EventMessage& eventMessage) {
    const auto payload = EventObject::GetInstance<LanguageSelectedEvent>(eventMessage.eventObject);
    if (!payload || !payload->languageXmlModel) {
        return;
    }
    const LocalizationXmlModel& selected = *payload->languageXmlModel;
    // Picking the language already in force does nothing. With no current language the choice goes
    // through, even if it is the default one that texts already show.
    if (const auto current = GetCurrentLanguage();
        current != nullptr && current->id == selected.id) {
        return;
    }
    if (playerSettings == nullptr) {
        engine::Log::Warning("LocalizationManager - no player settings: language {} not taken",
                             selected.languageId.value_or(""));
        return;
    }
    // Stored before the broadcast, since SendLanguageChangedEvent finds the new language by
    // reading the settings back.
    playerSettings->SetLanguageId(selected.languageId);
    // Saving is optional: without a callback the choice is held in the settings and still
    // announced.
    if (savePlayer) {
        savePlayer();
    }
    SendLanguageChangedEvent();
}

// No language counts as left-to-right.
void LocalizationManager::FollowLanguageDirection(const LocalizationXmlModel* language) {
    engine::LayoutDirection::SetRightToLeft(language != nullptr && language->isRightToLeft);
}

void LocalizationManager::SendLanguageChangedEvent() {
    const auto language = GetCurrentLanguage();
    // The direction is switched before the event goes out, so listeners that refresh their texts
    // on it already work with the new one.
    FollowLanguageDirection(language.get());
    Messages::Broadcast(this, LanguageChangedEvent::CreateInstance(language));
}

void LocalizationManager::LoadLocalizedTexts() {
    // Both tables are set before the file is checked. Without a file they stay empty but present,
    // so GetText does not try to load again on each call and ids are shown as they are.
    localizedTexts.emplace();
    localizedLanguages.emplace();
    if (!localizationFile) {
        engine::Log::Warning("LocalizationManager - no localization table: texts show their ids");
        return;
    }
    LocalizationTableReader::Read(localizationFile->text(), *localizedLanguages, *localizedTexts);
}

}  // namespace tarnwick
