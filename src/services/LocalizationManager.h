#pragma once

// Every text the player reads goes through this manager: it looks the id up in the localization
// table, in the player's language or else the default one, picks the field's font family and
// writes the text into the field. Each language is drawn with the font family its record names
// (LanguageFonts); Init hands the engine the families every text falls back on, so the engine
// knows no font and no language. Right-to-left languages are laid out by the engine's bidi-aware
// field in right-to-left paragraph mode; the manager never reorders words.
//
// The game manager owns the profile and is the only one that saves it, so it hands this manager
// the player's language setting and its save operation at boot (playerSettings, savePlayer).
// Until it does, texts come out in the default language and a language selection is not taken.

#include "foundation/EventMessage.h"
#include "foundation/EventMessageHandler.h"
#include "foundation/MonoSingleton.h"
#include "platform/resources/TextAsset.h"
#include "platform/ui/TextSystem.h"
#include "services/ILanguageSetting.h"
#include "services/LanguageFonts.h"
#include "services/LocalizationTableReader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tarnwick {
namespace engine {
class ComponentType;
class Text;
}  // namespace engine

class LocalizationXmlModel;

class LocalizationManager : public MonoSingletonOf<LocalizationManager> {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* DEFAULT_LANGUAGE_ID = "Spanish";
    static constexpr int LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN =
        static_cast<int>(LocalizationTableReader::LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN);
    // The font families of the languages whose record names none: the Latin one (latinFont's
    // default) for those that say useLatinFont, else the non-Latin one. A family stands for its
    // files, as fonts/NotoSansArabicUI-Regular.ttf and -Bold.ttf. Both head the engine's
    // fallback order.
    static constexpr const char* LATIN_FONT_PATH = "fonts/NotoSans";
    static constexpr const char* NON_LATIN_FONT_PATH = "fonts/NotoSansArabicUI";

    std::shared_ptr<const engine::TextAsset> localizationFile;
    std::string latinFont = LATIN_FONT_PATH;
    // The offered languages in registration order; none until Init().
    std::optional<std::vector<std::shared_ptr<const LocalizationXmlModel>>> localizationXmlModels;
    // The table; none until the first lookup.
    std::optional<LocalizationTableReader::LocalizedTexts> localizedTexts;
    std::optional<std::vector<std::string>> localizedLanguages;
    // NON_LATIN_FONT_PATH, set by Init().
    std::string nonLatinFont;

    // Set by the game manager at boot: its local player's settings, whose language is read at
    // every lookup and set when the player picks one.
    ILanguageSetting* playerSettings = nullptr;
    // Set by the game manager at boot: its SavePlayer, called when the player picks a language.
    std::function<void()> savePlayer;

    // Collects the language records, settles the non-Latin font, hands the engine the fallback
    // font families and listens for selections.
    void Init();
    LanguageFonts Fonts() const { return {latinFont, nonLatinFont}; }
    // The font family that draws `language`'s texts; the Latin one for none.
    std::string FontFamilyOf(const LocalizationXmlModel* language) const {
        return Fonts().FamilyOf(language);
    }

    // None for no id; the id itself when the table has no text for it, with a warning the first
    // time (a text missing from the table shows up in the log, not only on screen).
    std::optional<std::string> GetText(const std::optional<std::string>& localizationId);
    std::optional<std::string> GetPlainText(const std::optional<std::string>& localizationId);
    // The text in the player's language, else in the default language; none when the table has
    // no entry for the id, or the entry has neither.
    std::optional<std::string> GetLocalizedText(const std::string& localizationId);

    void SetLocalizedText(engine::Text& textField,
                          const std::optional<std::string>& localizationId);
    void SetLocalizedTextWithParameter(engine::Text& textField,
                                       const std::optional<std::string>& localizationId,
                                       const std::string& parameter,
                                       const std::string& parameterValue);
    // `text` isolated as a left-to-right run (a date, a code), so that it reads in its own order
    // inside right-to-left text too.
    static std::string LeftToRightIsolate(const std::string& text);
    // Writes the text into the field, in right-to-left paragraph mode when the current language
    // reads right to left; lines the field lays out with no characters, or past the end of the
    // text, are logged as warnings.
    void TryFixRightToLeftText(engine::Text& textField, const std::string& localizedText,
                               const std::optional<std::string>& localizationId);

    std::shared_ptr<const LocalizationXmlModel> GetCurrentLanguage() const;
    std::shared_ptr<const LocalizationXmlModel> FindLocalizationXmlModelWithLanguageId(
        const std::optional<std::string>& languageId) const;
    // The language for a device language name: an exact tag match first, then a tag that is a
    // prefix of the name, letter case ignored. Empty tags match nothing.
    std::shared_ptr<const LocalizationXmlModel> FindLocalizationXmlModel(
        std::string_view languageCode) const;
    std::shared_ptr<const LocalizationXmlModel> FindLocalizationXmlModelWithExactMatch(
        std::string_view languageCode) const;
    std::shared_ptr<const LocalizationXmlModel> FindLocalizationXmlModelWithPartialMatch(
        std::string_view languageCode) const;
    // The language id a profile without one takes on a device reporting `deviceLanguage` (none
    // when the device cannot tell): the matching record's, else DEFAULT_LANGUAGE_ID.
    std::string LanguageIdForDevice(const std::optional<std::string>& deviceLanguage) const;

    void OnLanguageSelectedEvent(const Messages::EventMessage& eventMessage);
    void SendLanguageChangedEvent();
    // Lays the screens out right to left when the language is; called before every text is
    // shown too, since the boot picks the language without an event.
    static void FollowLanguageDirection(const LocalizationXmlModel* language);
    void LoadLocalizedTexts();

protected:
    void OnMonoSingletonAwake() override;
    void OnMonoSingletonDestroyed() override;

private:
    std::optional<std::string> PlayerLanguageId() const;
    void ShowText(engine::Text& textField, const std::optional<std::string>& localizationId,
                  const std::string* parameter, const std::string& parameterValue);

    std::shared_ptr<Messages::EventMessageHandler> languageSelectedHandler_;
    // The ids already reported as missing from the table.
    std::unordered_set<std::string> reportedMissingIds_;
};

}  // namespace tarnwick
