#pragma once

#include "content/RequirementGroupXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/XmlModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

class RequirementContext;

// A "suggestion" element: what one advisor proposes, with its options (the screens show the
// first two) and the requirements under which it may be offered. Options and requirements
// belong to the suggestion and are not registered.
class SuggestionXmlModel : public XmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

    // Whether the requirements hold in the running game the context answers for; always
    // without them.
    bool IsAvailable(const RequirementContext& requirementContext) const;

    std::int32_t advisorId = 0;
    // Localization ids.
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::vector<std::shared_ptr<const SuggestionOptionXmlModel>> suggestionOptionsList;
    // None when the suggestion has no "requirements" child.
    std::shared_ptr<const RequirementGroupXmlModel> requirements;
};

}  // namespace tarnwick
