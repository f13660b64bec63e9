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

namespace tarnwick::testing {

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
