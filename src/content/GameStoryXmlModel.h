#pragma once

#include "content/XmlModel.h"

namespace tarnwick {

// A "gameStory" element: a story line, known by its id alone. Options start and stop stories;
// requirements test whether one is active.
class GameStoryXmlModel : public XmlModel {
public:
    std::shared_ptr<XmlModel> CreateBlank() const override;
};

}  // namespace tarnwick
