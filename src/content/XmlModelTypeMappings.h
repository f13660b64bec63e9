#pragma once

// The element-name table: which record class each content element name makes. Names are
// compared exactly (letter case included). Entries are kept in the order they were added, so
// tools can list them the way start-up built them.

#include "content/XmlModel.h"
#include "foundation/Singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick {

// A record kind: makes a blank record of one class.
using XmlModelType = std::function<std::shared_ptr<XmlModel>()>;

template <typename T>
XmlModelType XmlModelTypeOf() {
    return [] { return std::make_shared<T>(); };
}

class XmlModelTypeMappings : public SingletonOf<XmlModelTypeMappings> {
public:
    // Adds "group" and "requirements"; throws DuplicateKeyError when either is already there.
    void InitializeCoreMappings();
    // Adds the entry unless `xmlName` is already in the table, in which case the old one stays.
    void AddMapping(std::string_view xmlName, XmlModelType xmlModelType);
    void RemoveMapping(std::string_view xmlName);
    void RemoveAllMappings();
    // A blank record of the class mapped to `xmlName`, or nullptr (with an error line) when the
    // name is not in the table.
    std::shared_ptr<XmlModel> CreateInstanceFromName(std::string_view xmlName) const;

    // The names in the table, in the order they were added.
    std::vector<std::string> MappingNames() const;

private:
    using Mapping = std::pair<std::string, XmlModelType>;

    std::vector<Mapping>::iterator Find(std::string_view xmlName);
    std::vector<Mapping>::const_iterator Find(std::string_view xmlName) const;
    void InsertNew(std::string_view xmlName, XmlModelType xmlModelType);

    std::vector<Mapping> mappings;
};

}  // namespace tarnwick
