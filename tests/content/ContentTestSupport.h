#pragma once

// Shared set-up of the content tests: each test starts from an empty registry and the game's
// full element-name table, and can parse small XML fixtures inline.

#include "content/DataModelManager.h"
#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick::testing {

// A content a game can be played through: the tutorial hands over to phase 1, phase 1 to the
// last phase, which never ends and names itself; three advisors with a suggestion each.
inline const std::vector<std::pair<std::string, std::string>> PLAYABLE_CONTENT = {
    {"session", R"(<gameSession id="100"/>)"},
    {"2001", R"(<advisor id="2001"/>)"},
    {"2002", R"(<advisor id="2002"/>)"},
    {"2003", R"(<advisor id="2003"/>)"},
    {"phase0", R"(<gamePhase id="0" name="Tutorial" nextPhaseId="1">
                    <endConditions><gamePhaseDurationCondition days="1"/></endConditions>
                  </gamePhase>)"},
    {"phase1", R"(<gamePhase id="1" name="Outbreak" nextPhaseId="2">
                    <endConditions><gamePhaseDurationCondition days="9"/></endConditions>
                  </gamePhase>)"},
    {"phase2", R"(<gamePhase id="2" name="Last" nextPhaseId="2"/>)"},
    {"4001", R"(<suggestion id="4001" advisorId="2001"><suggestionOptions>
                  <suggestionOption/><suggestionOption/></suggestionOptions></suggestion>)"},
    {"4002", R"(<suggestion id="4002" advisorId="2002"><suggestionOptions>
                  <suggestionOption/><suggestionOption/></suggestionOptions></suggestion>)"},
    {"4003", R"(<suggestion id="4003" advisorId="2003"><suggestionOptions>
                  <suggestionOption/><suggestionOption/></suggestionOptions></suggestion>)"},
};

// The playable content with some records replaced (an empty text drops the record).
inline std::string PlayableContentWith(
    const std::vector<std::pair<std::string, std::string>>& changes = {}) {
    std::string xml = "<content>";
    for (const auto& [key, record] : PLAYABLE_CONTENT) {
        std::string text = record;
        for (const auto& [changedKey, changed] : changes) {
            if (changedKey == key) {
                text = changed;
            }
        }
        xml += text;
    }
    return xml + "</content>";
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetContent();
        DataModelManager::InitializeMapping();
    }
    void TearDown() override { ResetContent(); }

    static void ResetContent() {
        Singleton::DestroyInstance<XmlModelTypeMappings>();
        Singleton::DestroyInstance<XmlModelManager>();
    }

    // The root element of `xml`, parsed into a document the fixture keeps.
    pugi::xml_node Parse(const std::string& xml) {
        documents.emplace_back();
        const pugi::xml_parse_result result =
            documents.back().load_string(xml.c_str(), pugi::parse_default | pugi::parse_comments);
        EXPECT_TRUE(result) << result.description() << " in " << xml;
        return documents.back().document_element();
    }

    // A lone element `<e attribute="text"/>`, with the text set verbatim (no XML escaping).
    pugi::xml_node WithAttribute(const char* attribute, const std::string& text) {
        documents.emplace_back();
        pugi::xml_node element = documents.back().append_child("e");
        element.append_attribute(attribute).set_value(text.c_str());
        return element;
    }

    static XmlModelManager& registry() { return XmlModelManager::instance(); }

    std::list<pugi::xml_document> documents;
};

}  // namespace tarnwick::testing
