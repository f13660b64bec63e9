/*
 * Keeps the content registry, holding each record in a map by id, a list in registration order and
 * a list per class, with suggestions also listed per advisor. Loading hands the parsed root to a
 * group, whose children come back through RegisterModel. Registering and removing must touch all
 * of these containers together, because lookups read whichever one suits them and do not
 * cross-check. Advisor lists are shared with callers, so changes to them go through
 * WritableSuggestionsOf.
 */
#include "content/XmlModelManager.h"

#include "content/ContentErrors.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlDocumentReader.h"
#include "content/XmlModelGroup.h"
#include "platform/log/Log.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace tarnwick {
namespace {

// The unqualified class name of a record, for log lines.
std::string ClassNameOf(const XmlModel& model) {
    const char* mangled = typeid(model).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Demangling gives null on failure, and then the raw name is used; the buffer comes from
    // malloc, so it is released with free once copied.
    std::string qualified = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    // The search for "::" starts at the first '<', so qualifiers inside template arguments are
    // ignored: "tarnwick::Box<tarnwick::Item>" gives "Box<tarnwick::Item>". Without a '<' the
    // whole name is searched.
    const std::size_t separator = qualified.rfind("::", qualified.find('<'));
    return separator == std::string::npos ? qualified : qualified.substr(separator + 2);
}

bool IsSameClass(const XmlModel& left, const XmlModel& right) {
    return typeid(left) == typeid(right);
}

// Takes `record` out of the list under `key`, and the list out of `index` once it is empty.
template <typename Index, typename Key, typename Record>
void EraseFrom(Index& index, const Key& key, const Record& record) {
    const auto list = index.find(key);
    if (list == index.end()) {
        return;
    }
    auto& records = list->second;
    if (const auto at = std::find(records.begin(), records.end(), record); at != records.end()) {
        records.erase(at);
    }
    // ClassesThatAre calls front() on the list of each class, so an empty one must not stay
    // behind.
    if (records.empty()) {
        index.erase(list);
    }
}

}  // namespace

void XmlModelManager::LoadXml(std::string_view xmlText, [[maybe_unused]] std::string_view name) {
    pugi::xml_document document;
    XmlDocumentReader::Load(xmlText, document);
    // The root group is a temporary that is never registered itself; only its children enter the
    // registry.
    XmlModelGroup group;
    group.Initialize(document.document_element());
}

void XmlModelManager::RegisterModel(std::shared_ptr<XmlModel> xmlModel) {
    if (!xmlModel) {
        throw std::invalid_argument("XmlModelManager: cannot register a null record");
    }
    const std::int32_t id = xmlModel->id;
    // Checked before any container changes, so a refused duplicate leaves them all as they were.
    if (xmlModels.find(id) != xmlModels.end()) {
        engine::Log::Error("XmlModel - Duplicated id:{}", id);
        throw DuplicateKeyError(
            fmt::format("a content record with id {} is registered already", id));
    }
    xmlModels.emplace(id, xmlModel);
    IndexRecord(xmlModel);
    registrationOrder.push_back(std::move(xmlModel));
}

void XmlModelManager::RegisterModels(const std::vector<std::shared_ptr<XmlModel>>& models) {
    // Stops at the first record that throws, and those before it stay registered: with new ids 1,
    // 2, 2, 3, records 1 and 2 remain and 3 is not reached.
    for (const auto& model : models) {
        RegisterModel(model);
    }
}

bool XmlModelManager::RemoveModel(std::int32_t id) {
    const auto it = xmlModels.find(id);
    if (it == xmlModels.end()) {
        return false;
    }
    // The map entry goes last, since both steps before it still read the record through `it`.
    UnindexRecord(it->second);
    registrationOrder.erase(
        std::find(registrationOrder.begin(), registrationOrder.end(), it->second));
    xmlModels.erase(it);
    return true;
}

void XmlModelManager::UnregisterAllModels() {
    xmlModels.clear();
    registrationOrder.clear();
    recordsByClass.clear();
    suggestionsByAdvisor.clear();
}

std::shared_ptr<const XmlModelManager::SuggestionList> XmlModelManager::FindSuggestionsOfAdvisor(
    std::int32_t advisorId) const {
    // One empty list serves every advisor without suggestions, so a lookup adds no entry to the
    // index.
    static const auto none = std::make_shared<const SuggestionList>();
    const auto found = suggestionsByAdvisor.find(advisorId);
    return found != suggestionsByAdvisor.end() ? found->second : none;
}

void XmlModelManager::IndexRecord(const std::shared_ptr<XmlModel>& xmlModel) {
    const XmlModel& record = *xmlModel;
    recordsByClass[std::type_index(typeid(record))].push_back(xmlModel);
    if (auto suggestion = std::dynamic_pointer_cast<const SuggestionXmlModel>(xmlModel)) {
        WritableSuggestionsOf(suggestion->advisorId).push_back(std::move(suggestion));
    }
}

void XmlModelManager::UnindexRecord(const std::shared_ptr<XmlModel>& xmlModel) {
    const XmlModel& record = *xmlModel;
    EraseFrom(recordsByClass, std::type_index(typeid(record)), xmlModel);
    const auto suggestion = std::dynamic_pointer_cast<const SuggestionXmlModel>(xmlModel);
    // The count comes first because WritableSuggestionsOf would create a list for an unknown
    // advisor.
    if (suggestion == nullptr || suggestionsByAdvisor.count(suggestion->advisorId) == 0) {
        return;
    }
    SuggestionList& suggestions = WritableSuggestionsOf(suggestion->advisorId);
    if (const auto at = std::find(suggestions.begin(), suggestions.end(), suggestion);
        at != suggestions.end()) {
        suggestions.erase(at);
    }
    if (suggestions.empty()) {
        suggestionsByAdvisor.erase(suggestion->advisorId);
    }
}

XmlModelManager::SuggestionList& XmlModelManager::WritableSuggestionsOf(std::int32_t advisorId) {
    std::shared_ptr<SuggestionList>& list = suggestionsByAdvisor[advisorId];
    if (list == nullptr) {
        list = std::make_shared<SuggestionList>();
    } else if (list.use_count() > 1) {
        // A count above 1 means someone besides the map holds the list. If a caller holds 3
        // suggestions and a fourth is registered, the map moves to a copy that grows to 4 while
        // the caller still sees 3.
        list = std::make_shared<SuggestionList>(*list);
    }
    return *list;
}

std::shared_ptr<const XmlModel> XmlModelManager::FindModel(std::int32_t id) const {
    const auto it = xmlModels.find(id);
    return it != xmlModels.end() ? it->second : nullptr;
}

std::shared_ptr<XmlModel> XmlModelManager::CreateInstanceFromId(std::int32_t id) const {
    const auto it = xmlModels.find(id);
    if (it == xmlModels.end()) {
        return nullptr;
    }
    const XmlModel& model = *it->second;
    try {
        std::shared_ptr<XmlModel> blank = model.CreateBlank();
        // Catches a class that inherits CreateBlank from its parent and so makes a parent record;
        // the throw lands in the handler below and ends as nullptr.
        if (!blank || !IsSameClass(*blank, model)) {
            throw std::logic_error("the blank record made is of another class");
        }
        return blank;
    } catch (const std::exception& exception) {
        engine::Log::Error("XmlModelManager: Can't create instance of type:{} - Exception:{}",
                           ClassNameOf(model), exception.what());
        return nullptr;
    }
}

}  // namespace tarnwick
