/*
 * Compares the session's money with its warning threshold every frame and passes the outcome to
 * the shared blink helper.
 */
#include "screens/MoneyPanel.h"

#include "content/GameSessionXmlModel.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Text.h"
#include "screens/CurrentGameSession.h"
#include "screens/UIBlinkText.h"
#include "screens/WarningBlink.h"

namespace tarnwick {

void MoneyPanel::DescribeType(engine::ComponentType& type) {
    type.Field("moneyText", &MoneyPanel::moneyText, "the money value")
        .Field("uiBlinkText", &MoneyPanel::uiBlinkText, "the blinking of the money value");
}

void MoneyPanel::Update() {
    const GameSession* session = CurrentGameSession();
    // The threshold lives in the session's model, so both must exist before anything can be
    // compared.
    if (session == nullptr || session->gameSessionXmlModel == nullptr) {
        return;
    }
    // The comparison is strict: with a threshold of 100, 99 warns and 100 does not.
    ApplyWarningBlink(moneyText.Get(), uiBlinkText.Get(),
                      session->money < session->gameSessionXmlModel->moneyWarningThreshold,
                      session->day);
}

}  // namespace tarnwick
