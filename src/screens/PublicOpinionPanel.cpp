/*
 * On each Update, compares the running session's public opinion with the threshold in that
 * session's XML model and hands the outcome, with the session's day, to ApplyWarningBlink.
 */
#include "screens/PublicOpinionPanel.h"

#include "content/GameSessionXmlModel.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Text.h"
#include "screens/CurrentGameSession.h"
#include "screens/UIBlinkText.h"
#include "screens/WarningBlink.h"

namespace tarnwick {

void PublicOpinionPanel::DescribeType(engine::ComponentType& type) {
    type.Field("publicOpinionText", &PublicOpinionPanel::publicOpinionText,
               "the public opinion value")
        .Field("uiBlinkText", &PublicOpinionPanel::uiBlinkText,
               "the blinking of the public opinion value");
}

void PublicOpinionPanel::Update() {
    const GameSession* session = CurrentGameSession();
    if (session == nullptr || session->gameSessionXmlModel == nullptr) {
        return;
    }
    // The comparison is strict: with a threshold of 20, an opinion of 19 warns and 20 does not.
    ApplyWarningBlink(
        publicOpinionText.Get(), uiBlinkText.Get(),
        session->publicOpinion < session->gameSessionXmlModel->publicOpinionWarningThreshold,
        session->day);
}

}  // namespace tarnwick
