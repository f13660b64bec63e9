/*
 * Adds only the blank-record factory; reading is left to XmlModel's own Initialize.
 */
#include "content/GameStoryXmlModel.h"

namespace tarnwick {

std::shared_ptr<XmlModel> GameStoryXmlModel::CreateBlank() const {
    return std::make_shared<GameStoryXmlModel>();
}

}  // namespace tarnwick
