#include "screens/ScreensComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/AdvisorEntry.h"
#include "screens/AdvisorsManager.h"
#include "screens/AdvisorsMenu.h"
#ifdef TARNWICK_CHEATS
#include "screens/CheatsComponents.h"
#endif
#include "screens/GameOverEntry.h"
#include "screens/GenericDialog.h"
#include "screens/NextDayEntry.h"
#include "screens/OptionParameterEntry.h"
#include "screens/QuitGameSessionButton.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionMenu.h"
#include "screens/SuggestionResultEntry.h"
#include "screens/TutorialDialog.h"
#include "screens/TutorialMenu.h"

namespace tarnwick {
namespace {
template <typename T>
void RegisterOnce(engine::ComponentRegistry& registry, const char* name) {
    if (!registry.IsRegistered(name)) {
        registry.Register<T>(name);
    }
}
}  // namespace

void RegisterScreensComponents(engine::ComponentRegistry& registry) {
    RegisterOnce<AdvisorsManager>(registry, "AdvisorsManager");
    RegisterOnce<AdvisorsMenu>(registry, "AdvisorsMenu");
    RegisterOnce<AdvisorEntry>(registry, "AdvisorEntry");
    RegisterOnce<SuggestionMenu>(registry, "SuggestionMenu");
    RegisterOnce<SuggestionEntry>(registry, "SuggestionEntry");
    RegisterOnce<SuggestionButton>(registry, "SuggestionButton");
    RegisterOnce<SuggestionResultEntry>(registry, "SuggestionResultEntry");
    RegisterOnce<OptionParameterEntry>(registry, "OptionParameterEntry");
    RegisterOnce<NextDayEntry>(registry, "NextDayEntry");
    RegisterOnce<GameOverEntry>(registry, "GameOverEntry");
    RegisterOnce<GenericDialog>(registry, "GenericDialog");
    RegisterOnce<QuitGameSessionButton>(registry, "QuitGameSessionButton");
    RegisterOnce<TutorialMenu>(registry, "TutorialMenu");
    RegisterOnce<TutorialDialog>(registry, "TutorialDialog");
#ifdef TARNWICK_CHEATS
    RegisterCheatsComponents(registry);
#endif
}

}  // namespace tarnwick
