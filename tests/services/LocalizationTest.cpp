// Localization: the table reader's rules and its lenient outcome on lines the authored table
// never has, lookups with their fallbacks, device language matching, language selection on the
// bus, line breaks and parameters, texts that refresh on a language change, and right-to-left
// paragraphs laid out by the engine's field.

#include "content/DataModelManager.h"
#include "content/LocalizationXmlModel.h"
#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"
#include "foundation/EventMessageManager.h"
#include "platform/app/PlatformComponents.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextSystem.h"
#include "player/PlayerSettings.h"
#include "services/LanguageChangedEvent.h"
#include "services/LanguageSelectedEvent.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationTableReader.h"
#include "services/ServicesComponents.h"
#include "services/UILocalizedText.h"
#include "services/UITextLocalizer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using Reader = LocalizationTableReader;
using Entries = Reader::LocalizedTexts;

// CR directly followed by LF is one separator, and in any other arrangement each of them counts by
// itself. A separator at the end opens one more, empty line, so "a\n" has two lines, while an
// empty text has none at all. In "\r\r\n" the first CR stands alone and the other two go together,
// which makes three empty lines.
TEST(LocalizationTableReaderTest, LinesEndAtEachCrLfLoneCrAndLoneLf) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n", {"a", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR is two separators
        {"\r\r\n", {"", "", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Reader::GetLocalizationFileLines(c.text), c.lines) << c.text;
    }
    EXPECT_EQ(Reader::RemoveLineBreaks("\nab\r"), "ab");
    // Just one character is taken off at each end, so a CR LF pair loses only its outer half: the
    // leading CR and the trailing LF go, the others stay.
    EXPECT_EQ(Reader::RemoveLineBreaks("\r\nab\r\n"), "\nab\r");
}

TEST(LocalizationTableReaderTest, ReadsEveryRuleAndStaysLenientOnBrokenLines) {
    const std::vector<std::string> spanishEnglish = {"Spanish", "English"};
    // The columns are an id, a note that is not read as a text, and then one column for each
    // language in the header. A row needs more than its id to count: with a note but no texts it
    // is kept as an empty entry. A cell that is missing and a cell that is empty differ, as only
    // the empty one gives a text.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> languages;
        Entries entries;
    } cases[] = {
        {"two languages, CR LF lines",
         "id\tnote\tSpanish\tEnglish\r\nHello\tgreeting\tHola\tHello\r\nBye\t\tAdiós\tBye",
         spanishEnglish,
         {{"Hello", {{"Spanish", "Hola"}, {"English", "Hello"}}},
          {"Bye", {{"Spanish", "Adiós"}, {"English", "Bye"}}}}},
        {"a short line misses its later languages; an empty cell is an empty text",
         "id\tnote\tSpanish\tEnglish\nShort\t\tCorto\nEmpty\t\t\tEmpty",
         spanishEnglish,
         {{"Short", {{"Spanish", "Corto"}}}, {"Empty", {{"Spanish", ""}, {"English", "Empty"}}}}},
        {"quotes are ordinary text and %n% is kept for showing",
         "id\tnote\tSpanish\nQuote\t\t\"Dos\"%n%líneas",
         {"Spanish"},
         {{"Quote", {{"Spanish", "\"Dos\"%n%líneas"}}}}},
        {"empty lines, a trailing one included, are skipped",
         "id\tnote\tSpanish\n\nA\t\ta\n",
         {"Spanish"},
         {{"A", {{"Spanish", "a"}}}}},
        {"a line with only an id is skipped",
         "id\tnote\tSpanish\nLonely\nA\t\ta",
         {"Spanish"},
         {{"A", {{"Spanish", "a"}}}}},
        {"text columns past the last language are ignored",
         "id\tnote\tSpanish\nA\t\ta\textra\tmore",
         {"Spanish"},
         {{"A", {{"Spanish", "a"}}}}},
        {"a repeated id keeps its first entry",
         "id\tnote\tSpanish\nA\t\tfirst\nA\t\tsecond",
         {"Spanish"},
         {{"A", {{"Spanish", "first"}}}}},
        {"a repeated language keeps its first column",
         "id\tnote\tSpanish\tSpanish\nA\t\tfirst\tsecond",
         {"Spanish", "Spanish"},
         {{"A", {{"Spanish", "first"}}}}},
        {"a header without language columns gives entries without texts",
         "id\tnote\nA\t\ta",
         {},
         {{"A", {}}}},
        {"an entry without the default language is kept",
         "id\tnote\tSpanish\tEnglish\nA\tnote",
         spanishEnglish,
         {{"A", {}}}},
        {"no text at all", "", {}, {}},
    };
    for (const auto& c : cases) {
        // Both outputs start with something in them, to show that Read replaces what it is given
        // and does not add to it, even when the text is empty.
        std::vector<std::string> languages = {"left over"};
        Entries entries = {{"left", {}}};
        Reader::Read(c.text, languages, entries);
        EXPECT_EQ(languages, c.languages) << c.what;
        EXPECT_EQ(entries, c.entries) << c.what;
    }
}

// The records are chosen for the tests. "Chinese" comes before "ChineseSimplified", so a prefix
// search meets it first. Arabic carries an additional empty tag. Hebrew sets both useLatinFont and
// a font family, to show which one wins. Chinese and Hebrew have no column in the table below, and
// French has neither a record nor a column.
constexpr const char* LANGUAGES = R"(<content>
  <localization id="10" name="Español" languageId="Spanish" useLatinFont="true"><tag>Spanish</tag></localization>
  <localization id="11" name="English" languageId="English" useLatinFont="true"><tag>English</tag></localization>
  <localization id="12" name="中文" languageId="Chinese"><tag>Chinese</tag></localization>
  <localization id="13" name="简体中文" languageId="ChineseSimplified"><tag>ChineseSimplified</tag></localization>
  <localization id="14" name="العربية" languageId="Arabic" rtl="true"><tag>Arabic</tag><tag></tag></localization>
  <localization id="15" name="עברית" languageId="Hebrew" rtl="true" useLatinFont="true" fontFamily="fonts/NotoSansHebrew"><tag>Hebrew</tag></localization>
</content>)";

// The first words of the Arabic paragraph, which a narrow field must put on its first line.
constexpr const char* ARABIC_START = "تصل المساعدات إلى المدينة";
// Begins with ARABIC_START and is long enough to wrap in the test's narrow field; both facts are
// checked in the layout test.
constexpr const char* ARABIC =
    "تصل المساعدات إلى المدينة غدًا مع أول ضوء للنهار، فجهّزوا المستشفيات والمخازن";

// Most rows stand for one special case. "OnlySpanish" stops after its first text, "NoSpanish" has
// a note and no texts, and "EmptySpanish" has a Spanish cell with nothing in it. "AidTwice" and
// "Trailing" leave Spanish and English empty and have a text in Arabic only.
std::string Table() {
    return std::string("id\tnote\tSpanish\tEnglish\tArabic\n") +
           "Greeting\t\tHola\tHello\tمرحبا\n" +              //
           "OnlySpanish\t\tSolo español\n" +                 //
           "TwoLines\t\tUna%n%Dos\tOne%n%Two\n" +            //
           "Day\t\tDía %d% de %d%\tDay %d% of %d%\n" +       //
           "NoSpanish\tno texts\n" + "EmptySpanish\t\t\n" +  //
           "Aid\t\tLa ayuda llega mañana\tAid arrives tomorrow\t" + ARABIC + "\n" +
           "AidTwice\t\t\t\t" + ARABIC + "%n%" + ARABIC + "\n" +  //
           "Trailing\t\t\t\tمرحبا%n%";
}

class LocalizationManagerTest : public testing::EngineFixture {
protected:
    static constexpr float WIDTH = 420.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        // Starts from new singletons, so no records or handlers of an earlier test remain. The
        // mapping is set up after this, because the reset destroys XmlModelTypeMappings, and
        // before the language records are loaded.
        ResetSingletons();
        DataModelManager::InitializeMapping();
        XmlModelManager::instance().LoadXml(LANGUAGES);
        auto& registry = engine::ComponentRegistry::Instance();
        engine::RegisterPlatformComponents(registry);
        RegisterServicesComponents(registry);
        engine::Resources::SetRoot(TARNWICK_BUILD_DATA);
        engine::Screen::SetSize(1920, 1080);

        engine::GameObject& root = scenes().CreateGameObject("Localization");
        manager = &root.AddComponent<LocalizationManager>();
        // The table, the settings and the save callback are put in place before Init is called.
        // The manager gets a plain pointer to the fixture's settings, which a test may change
        // directly without sending an event.
        manager->localizationFile = std::make_shared<engine::TextAsset>("test", Table());
        manager->playerSettings = &settings;
        manager->savePlayer = [this] { ++saves; };
        manager->Init();

        engine::GameObject& canvas = scenes().CreateGameObject("Canvas");
        canvas.ReplaceTransform<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& label = canvas.CreateChild("Label");
        // The small width makes the Arabic paragraph wrap, while the short texts of the other
        // tests still fit on a line.
        label.ReplaceTransform<engine::RectTransform>().SetSize({WIDTH, 600.0f});
        field = &label.AddComponent<engine::Text>();
    }
    // The engine's objects go first, as the manager and the localized texts listen on the bus;
    // only then are the bus and the other singletons destroyed.
    void TearDown() override {
        EngineFixture::TearDown();
        ResetSingletons();
        engine::Resources::ClearCache();
    }
    static void ResetSingletons() {
        Singleton::DestroyInstance<Messages::EventMessageManager>();
        Singleton::DestroyInstance<XmlModelTypeMappings>();
        Singleton::DestroyInstance<XmlModelManager>();
    }
    // Delivers what is queued now. An event broadcast by a handler during this call waits for the
    // next one, so a language change takes two pumps: one for the selection and one for the
    // announcement.
    static void Pump() { Messages::EventMessageManager::instance().Update(); }
    static std::shared_ptr<const LocalizationXmlModel> Language(std::int32_t id) {
        return XmlModelManager::instance().FindModel<LocalizationXmlModel>(id);
    }

    PlayerSettings settings;
    int saves = 0;
    LocalizationManager* manager = nullptr;
    engine::Text* field = nullptr;
};

TEST_F(LocalizationManagerTest, TextsComeInThePlayersLanguageElseSpanishElseAsTheirId) {
    const struct {
        std::optional<std::string> language;
        std::string id;
        std::string shown;
    } cases[] = {
        {"English", "Greeting", "Hello"},
        {"Spanish", "Greeting", "Hola"},
        {"French", "Greeting", "Hola"},      // the table has no French column
        {std::nullopt, "Greeting", "Hola"},  // no language chosen yet
        {"English", "OnlySpanish", "Solo español"},
        {"English", "Missing", "Missing"},
        {"English", "NoSpanish", "NoSpanish"},  // neither text: shown as its id
        {"Spanish", "EmptySpanish", ""},        // an empty cell is an empty text
    };
    for (const auto& c : cases) {
        // Sets the language directly, so nothing is broadcast and nothing saved. GetText must read
        // the settings at each call for the rows to differ.
        settings.SetLanguageId(c.language);
        EXPECT_EQ(manager->GetText(c.id), c.shown) << c.language.value_or("none") << " " << c.id;
    }
    EXPECT_EQ(manager->GetText(std::nullopt), std::nullopt);
    // The list follows the header of the table, in its order, and not the language records:
    // Chinese and Hebrew have a record but do not appear.
    EXPECT_EQ(manager->localizedLanguages,
              (std::vector<std::string>{"Spanish", "English", "Arabic"}));

    manager->playerSettings = nullptr;
    EXPECT_EQ(manager->GetText("Greeting"), "Hola")
        << "before the game manager hands over the profile";
}

TEST_F(LocalizationManagerTest, DeviceLanguagesMatchTagsExactlyFirstThenByPrefix) {
    // A device name matches by prefix when it begins with a record's tag, as "English (United
    // Kingdom)" does with "English". An empty tag would be a prefix of every name, so unless it
    // were skipped, "Unknown" would come out as Arabic and not as the default.
    const struct {
        std::optional<std::string> device;
        std::string languageId;
    } cases[] = {
        {"English", "English"},
        {"ENGLISH", "English"},
        {"English (United Kingdom)", "English"},
        {"ChineseSimplified", "ChineseSimplified"},  // exact, over the earlier prefix "Chinese"
        {"ChineseTraditional", "Chinese"},
        {"Unknown", "Spanish"},
        {"", "Spanish"},  // the Arabic record's empty tag matches nothing
        {std::nullopt, "Spanish"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager->LanguageIdForDevice(c.device), c.languageId)
            << c.device.value_or("none");
    }
    EXPECT_EQ(manager->FindLocalizationXmlModel("Zulu"), nullptr);
    // The partial search on its own does not try for an exact match first. It ignores case and
    // takes the first record whose tag begins the name, here "Chinese" with id 12, although the
    // tag of record 13 matches in full.
    EXPECT_EQ(manager->FindLocalizationXmlModelWithPartialMatch("chinesesimplified"), Language(12));
    EXPECT_EQ(LocalizationManager::DEFAULT_LANGUAGE_ID, std::string("Spanish"));
}

TEST_F(LocalizationManagerTest, SelectingAnotherLanguageSavesItAndAnnouncesIt) {
    settings.SetLanguageId("Spanish");
    std::vector<std::shared_ptr<const LocalizationXmlModel>> announced;
    // Only its address is used, to tell the bus who owns the handler.
    const int owner = 0;
    Messages::EventMessageManager::instance().AddHandler(
        LanguageChangedEvent::EVENT_NAME,
        std::make_shared<Messages::EventMessageHandler>(
            &owner, [&announced](const Messages::EventMessage& message) {
                announced.push_back(
                    EventObject::GetInstance<LanguageChangedEvent>(message.eventObject)
                        ->languageXmlModel);
            }));

    // The first pump brings the selection to the manager, which stores the language, saves the
    // player and queues the change; the second brings the change to the handler above.
    Messages::Broadcast(nullptr, LanguageSelectedEvent::CreateInstance(Language(11)));
    Pump();
    EXPECT_EQ(settings.GetLanguageId(), "English");
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(announced.empty()) << "the change is queued for the next pump";
    Pump();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced.front(), Language(11));

    // Pumped twice like the first time, since an announcement made by mistake would arrive only
    // with the second pump.
    Messages::Broadcast(nullptr, LanguageSelectedEvent::CreateInstance(Language(11)));
    Pump();
    Pump();
    EXPECT_EQ(saves, 1) << "the language in force again: no save";
    EXPECT_EQ(announced.size(), 1u) << "and no event";

    // The settings belong to the fixture and outlive the manager, so they can still be read. A
    // handler left on the bus would have changed them to Spanish.
    engine::Object::DestroyImmediate(&manager->gameObject());
    Messages::Broadcast(nullptr, LanguageSelectedEvent::CreateInstance(Language(10)));
    Pump();
    EXPECT_EQ(settings.GetLanguageId(), "English") << "a destroyed manager no longer listens";
}

TEST_F(LocalizationManagerTest, LineBreaksParametersAndTheFontFollowTheLanguage) {
    settings.SetLanguageId("English");
    manager->SetLocalizedText(*field, "TwoLines");
    EXPECT_EQ(field->text(), "One\nTwo");
    EXPECT_EQ(field->layout().lines.size(), 2u);
    EXPECT_EQ(field->fontFamily, LocalizationManager::LATIN_FONT_PATH);

    // Both places that hold the parameter are filled with the one value.
    manager->SetLocalizedTextWithParameter(*field, "Day", "%d%", "12");
    EXPECT_EQ(field->text(), "Day 12 of 12");
    // The inserted value contains the parameter itself. The search must go on behind what it has
    // just inserted: starting over from the beginning would find "%d%" again without end.
    manager->SetLocalizedTextWithParameter(*field, "Day", "%d%", "%d%!");
    EXPECT_EQ(field->text(), "Day %d%! of %d%!") << "a value holding the parameter is kept as is";
    // By the time the parameter is looked for, each "%n%" has already become a line break, so
    // nothing is left for "x" to replace.
    manager->SetLocalizedTextWithParameter(*field, "TwoLines", "%n%", "x");
    EXPECT_EQ(field->text(), "One\nTwo") << "line breaks are replaced first";

    // Chinese has a record but no column, so the text falls back to Spanish while the font does
    // not: it follows the player's language, whatever language the text shown is in.
    settings.SetLanguageId("Chinese");
    manager->SetLocalizedText(*field, "Greeting");
    EXPECT_EQ(field->text(), "Hola");
    EXPECT_EQ(field->fontFamily, LocalizationManager::NON_LATIN_FONT_PATH);
    EXPECT_EQ(field->direction, engine::ParagraphDirection::Auto);
}

// The Hebrew record names its font family: that family draws it, whatever useLatinFont says, and
// joins the engine's fallback families after the Latin and the non-Latin ones.
TEST_F(LocalizationManagerTest, ALanguageIsDrawnWithTheFontFamilyItsRecordNames) {
    // Hebrew has no column either, so its row shows the Spanish text in the Hebrew family. French
    // lacks even a record, and the font then comes from the record of the default language.
    const struct {
        std::optional<std::string> language;
        std::string family;
    } cases[] = {
        {"Hebrew", "fonts/NotoSansHebrew"},
        {"English", LocalizationManager::LATIN_FONT_PATH},
        {"Arabic", LocalizationManager::NON_LATIN_FONT_PATH},
        {"French", LocalizationManager::LATIN_FONT_PATH},  // no record: the default language's
        {std::nullopt, LocalizationManager::LATIN_FONT_PATH},
    };
    for (const auto& c : cases) {
        settings.SetLanguageId(c.language);
        manager->SetLocalizedText(*field, "Greeting");
        EXPECT_EQ(field->fontFamily, c.family) << c.language.value_or("none");
    }
    // Each family is listed once, although the loop has drawn with the Latin one three times.
    EXPECT_EQ(engine::TextSystem::Instance().fontFamilies(),
              (std::vector<std::string>{LocalizationManager::LATIN_FONT_PATH,
                                        LocalizationManager::NON_LATIN_FONT_PATH,
                                        "fonts/NotoSansHebrew"}));
}

// Counts refreshes, as a component that builds its own text would do them.
class CountingText : public UILocalizedText {
public:
    // Both overrides only count, so the test sees when the base class calls them without any text
    // being involved.
    void RefreshText() override { ++refreshes; }
    void OnEnabled() override { ++enables; }
    int refreshes = 0;
    int enables = 0;
};

TEST_F(LocalizationManagerTest, LocalizedTextsRefreshOnALanguageChangeWhileEnabled) {
    settings.SetLanguageId("Spanish");
    engine::GameObject& counted = scenes().CreateGameObject("Counted");
    auto& counting = counted.AddComponent<CountingText>();
    engine::Text& label = *field;
    // The id is set only after the component was added, and so after it was first enabled.
    // Switching it off and on again makes it show its text with the id in place.
    auto& localizer = label.gameObject().AddComponent<UITextLocalizer>();
    localizer.localizationId = "Greeting";
    localizer.SetEnabled(false);
    localizer.SetEnabled(true);
    EXPECT_EQ(label.text(), "Hola") << "a localizer shows its text when enabled";
    EXPECT_EQ(counting.enables, 1);
    EXPECT_EQ(counting.refreshes, 0) << "the base does not refresh on enabling";

    Messages::Broadcast(nullptr, LanguageSelectedEvent::CreateInstance(Language(11)));
    // After this pump the settings already say English, but the texts have not been told yet. They
    // refresh when the change event arrives with the next pump, not when the settings change.
    Pump();
    EXPECT_EQ(label.text(), "Hola") << "texts already shown wait for the event";
    Pump();
    EXPECT_EQ(label.text(), "Hello");
    EXPECT_EQ(counting.refreshes, 1);

    // Both texts are disabled before the language goes back to Spanish, so neither must react,
    // even though both pumps are run and the manager does change the language.
    counting.SetEnabled(false);
    localizer.SetEnabled(false);
    Messages::Broadcast(nullptr, LanguageSelectedEvent::CreateInstance(Language(10)));
    Pump();
    Pump();
    EXPECT_EQ(label.text(), "Hello") << "a disabled localizer keeps its text";
    EXPECT_EQ(counting.refreshes, 1);
}

// Code point index → the UTF-8 text from there on.
std::string FromCodePoint(const std::string& text, std::uint32_t index) {
    std::size_t at = 0;
    for (std::uint32_t seen = 0; at < text.size(); ++at) {
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. Only the
        // others are counted, because seen++ is not reached when the first test fails. For "éa",
        // bytes C3 A9 61, and index 1: C3 raises the count to 1, A9 is passed over, and 61 stops
        // the loop at byte 2.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == index) {
            break;
        }
    }
    // An index past the last character leaves the position at the size of the text, for which
    // substr gives an empty string.
    return text.substr(at);
}

TEST_F(LocalizationManagerTest, RightToLeftParagraphsStartOnTheTopLineAndReadRightToLeft) {
    settings.SetLanguageId("Arabic");
    const engine::LogCapture log;
    const struct {
        const char* id;
        std::size_t paragraphs;
    } cases[] = {{"Aid", 1}, {"AidTwice", 2}};
    for (const auto& c : cases) {
        manager->SetLocalizedText(*field, c.id);
        EXPECT_EQ(field->direction, engine::ParagraphDirection::RightToLeft);
        EXPECT_EQ(field->fontFamily, LocalizationManager::NON_LATIN_FONT_PATH);
        const std::string& text = field->text();
        // Searching backwards from position 0 can match only at the start, so this form, used
        // again below, asks whether the text begins with the paragraph.
        EXPECT_EQ(text.rfind(ARABIC, 0), 0u) << "written in logical order, never reversed";
        const auto& lines = field->layout().lines;
        ASSERT_GE(lines.size(), 2 * c.paragraphs) << c.id << ": each paragraph wraps";

        // Each paragraph's first line holds its first words and sits above the rest of it.
        std::size_t paragraphStarts = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Lines give their start in code points while the string is indexed in bytes, and
            // Arabic letters take two bytes each, so the index has to be converted.
            const std::string rest = FromCodePoint(text, lines[i].firstCharacterIndex);
            // Only where a paragraph begins does the rest of the text start with the whole
            // paragraph; a line that continues one starts somewhere inside it.
            if (rest.rfind(ARABIC, 0) == 0) {
                ++paragraphStarts;
                ASSERT_LT(i + 1, lines.size());
                // Both strings run to the end of the text, so the difference in their sizes is the
                // length of this line in bytes: with 300 bytes left here and 220 from the next
                // line on, the line is the first 80. The check before this makes sure that there
                // is a next line.
                const std::string firstLine = rest.substr(
                    0, rest.size() - FromCodePoint(text, lines[i + 1].firstCharacterIndex).size());
                EXPECT_EQ(firstLine.rfind(ARABIC_START, 0), 0u) << firstLine;
                EXPECT_LT(lines[i].top, lines[i + 1].top);
            }
            EXPECT_TRUE(lines[i].rightToLeft);
            // A line's first character is its rightmost glyph, its last the leftmost.
            for (const auto& a : lines[i].glyphs) {
                // Each pair is compared, so the order in which the line stores its glyphs does not
                // matter. Glyphs with the same cluster, as when several belong to one character,
                // are left out, because nothing is demanded of their order.
                for (const auto& b : lines[i].glyphs) {
                    if (a.cluster < b.cluster) {
                        EXPECT_GT(a.x, b.x) << c.id << " line " << i;
                    }
                }
            }
        }
        EXPECT_EQ(paragraphStarts, c.paragraphs) << c.id;
    }
    // Ordinary paragraphs, a break between two of them included, must not set off the warning that
    // the next case is meant to produce.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "length"), 0);

    // A closing line break leaves a last line with no characters, which is logged.
    manager->SetLocalizedText(*field, "Trailing");
    EXPECT_EQ(field->layout().lines.size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "localizationId:Trailing length <= 0"));
    // The capture has been running since the start of the test, so a count of one means that this
    // text alone was reported, and only once.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "length"), 1);

    // The same field goes back to a left-to-right language, so the direction set for Arabic must
    // be reset and not left over.
    settings.SetLanguageId("English");
    manager->SetLocalizedText(*field, "Aid");
    EXPECT_EQ(field->text(), "Aid arrives tomorrow");
    EXPECT_EQ(field->direction, engine::ParagraphDirection::Auto);
}

}  // namespace
}  // namespace tarnwick
