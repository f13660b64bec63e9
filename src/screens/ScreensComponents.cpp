/*
 * Ties the component classes of the advisor, suggestion and dialog screens to the string names
 * they are registered under. One function makes all the registrations through RegisterOnce and, in
 * builds with cheats, passes the same registry on to the cheat components.
 */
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
#include "screens/NoticeBanner.h"
#include "screens/OptionEffectMark.h"
#include "screens/OptionParameterEntry.h"
#include "screens/QuitGameSessionButton.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionMenu.h"
#include "screens/SuggestionResultEntry.h"
#include "screens/SwipeCard.h"
#include "screens/TutorialDialog.h"
#include "screens/TutorialMenu.h"

namespace tarnwick {
void RegisterScreensComponents(engine::ComponentRegistry& registry) {
    // The name is a plain string with no link to the class name, so renaming a class leaves its
    // registered name as it was, and the two must be kept in step by hand.
    registry.RegisterOnce<AdvisorsManager>("AdvisorsManager");
    registry.RegisterOnce<AdvisorsMenu>("AdvisorsMenu");
    registry.RegisterOnce<AdvisorEntry>("AdvisorEntry");
    registry.RegisterOnce<SuggestionMenu>("SuggestionMenu");
    registry.RegisterOnce<SuggestionEntry>("SuggestionEntry");
    registry.RegisterOnce<SuggestionButton>("SuggestionButton");
    registry.RegisterOnce<SwipeCard>("SwipeCard");
    registry.RegisterOnce<SuggestionResultEntry>("SuggestionResultEntry");
    registry.RegisterOnce<OptionParameterEntry>("OptionParameterEntry");
    registry.RegisterOnce<OptionEffectMark>("OptionEffectMark");
    registry.RegisterOnce<NextDayEntry>("NextDayEntry");
    registry.RegisterOnce<GameOverEntry>("GameOverEntry");
    registry.RegisterOnce<GenericDialog>("GenericDialog");
    registry.RegisterOnce<NoticeBanner>("NoticeBanner");
    registry.RegisterOnce<QuitGameSessionButton>("QuitGameSessionButton");
    registry.RegisterOnce<TutorialMenu>("TutorialMenu");
    registry.RegisterOnce<TutorialDialog>("TutorialDialog");
#ifdef TARNWICK_CHEATS
    // Guarded by the same macro as the include of its header: without TARNWICK_CHEATS the function
    // is not declared here, so the call has to vanish as well.
    RegisterCheatsComponents(registry);
#endif
}

}  // namespace tarnwick
