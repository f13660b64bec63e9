/*
 * Maps element names to functions that make blank records, in a vector searched from the front,
 * which keeps the order of addition. AddMapping and InsertNew both keep names unique and differ in
 * how they meet a duplicate: the first ignores the newcomer, the second throws.
 * CreateInstanceFromName runs the stored function, and its caller still has to initialize the
 * record.
 */
#include "content/XmlModelTypeMappings.h"

#include "content/ContentErrors.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/XmlModelGroup.h"
#include "platform/log/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace tarnwick {

// Needs a table without these two names: a second call throws at "group" unless the mappings were
// removed in between.
void XmlModelTypeMappings::InitializeCoreMappings() {
    InsertNew(XmlModelGroup::ELEMENT_NAME, XmlModelTypeOf<XmlModelGroup>());
    InsertNew(RequirementGroupXmlModel::ELEMENT_NAME, XmlModelTypeOf<RequirementGroupXmlModel>());
}

void XmlModelTypeMappings::AddMapping(std::string_view xmlName, XmlModelType xmlModelType) {
    if (Find(xmlName) == mappings.end()) {
        // The name is copied into an owned string, so the caller's view need not outlive the call.
        mappings.emplace_back(std::string(xmlName), std::move(xmlModelType));
    }
}

// An unknown name is no error; the entries that remain keep their order.
void XmlModelTypeMappings::RemoveMapping(std::string_view xmlName) {
    if (const auto it = Find(xmlName); it != mappings.end()) {
        mappings.erase(it);
    }
}

void XmlModelTypeMappings::RemoveAllMappings() {
    mappings.clear();
}

std::shared_ptr<XmlModel> XmlModelTypeMappings::CreateInstanceFromName(
    std::string_view xmlName) const {
    const auto it = Find(xmlName);
    if (it == mappings.end()) {
        engine::Log::Error("{} is not a recognized name for a Model", xmlName);
        return nullptr;
    }
    // An empty kind makes nothing, which the callers treat as a name that makes no record.
    return it->second ? it->second() : nullptr;
}

std::vector<std::string> XmlModelTypeMappings::MappingNames() const {
    std::vector<std::string> names;
    names.reserve(mappings.size());
    for (const auto& [xmlName, xmlModelType] : mappings) {
        names.push_back(xmlName);
    }
    return names;
}

std::vector<XmlModelTypeMappings::Mapping>::iterator XmlModelTypeMappings::Find(
    std::string_view xmlName) {
    return std::find_if(mappings.begin(), mappings.end(),
                        [xmlName](const Mapping& mapping) { return mapping.first == xmlName; });
}

// The const twin lets CreateInstanceFromName search without being able to change the table.
std::vector<XmlModelTypeMappings::Mapping>::const_iterator XmlModelTypeMappings::Find(
    std::string_view xmlName) const {
    return std::find_if(mappings.begin(), mappings.end(),
                        [xmlName](const Mapping& mapping) { return mapping.first == xmlName; });
}

void XmlModelTypeMappings::InsertNew(std::string_view xmlName, XmlModelType xmlModelType) {
    // Tested before anything is added, so a refused name leaves the existing entry as it was.
    if (Find(xmlName) != mappings.end()) {
        throw DuplicateKeyError(
            fmt::format("the element-name table already has an entry for \"{}\"", xmlName));
    }
    mappings.emplace_back(std::string(xmlName), std::move(xmlModelType));
}

}  // namespace tarnwick
