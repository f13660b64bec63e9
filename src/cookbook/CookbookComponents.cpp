/*
 * Fills the engine's component registry with the cookbook's classes, pairing a class with a string
 * that spells its name. One check at the top decides whether the list runs at all; after it the
 * calls go straight through, from the general types to chefs, ingredients, and the menus and other
 * behaviours. The function keeps no state, so the registry passed in is what remembers that the
 * work was done.
 */
#include "cookbook/CookbookComponents.h"

#include "cookbook/ActivateGameObjectIngredient.h"
#include "cookbook/AdvisorEntryChef.h"
#include "cookbook/AnimatorEventChef.h"
#include "cookbook/AnimatorEventPlayRecipe.h"
#include "cookbook/AudioSourceIngredient.h"
#include "cookbook/ChangeCreditsContentTransform.h"
#include "cookbook/Chef.h"
#include "cookbook/CinematicMenu.h"
#include "cookbook/CinematicMenuChef.h"
#include "cookbook/CookForeignRecipeIngredient.h"
#include "cookbook/CountedLoopIngredient.h"
#include "cookbook/CreditsMenu.h"
#include "cookbook/CreditsMenuChef.h"
#include "cookbook/DelayIngredient.h"
#include "cookbook/DisableCanvasOnStart.h"
#include "cookbook/EnableColliderIngredient.h"
#include "cookbook/EnableRendererIngredient.h"
#include "cookbook/FadeCinematicSceneIngredient.h"
#include "cookbook/FallbackIngredient.h"
#include "cookbook/GameOverEntryChef.h"
#include "cookbook/GenericDialogChef.h"
#include "cookbook/HideCurrentCinematicSceneIngredient.h"
#include "cookbook/HudChef.h"
#include "cookbook/Ingredient.h"
#include "cookbook/IsAudioSourcePlayingIngredient.h"
#include "cookbook/LerpImageColorIngredient.h"
#include "cookbook/LoadingPanelChef.h"
#include "cookbook/LogoSceneChef.h"
#include "cookbook/LoopIngredient.h"
#include "cookbook/MainSceneChef.h"
#include "cookbook/NextDayEntryChef.h"
#include "cookbook/PanCurrentCinematicSceneIngredient.h"
#include "cookbook/ParallelIngredient.h"
#include "cookbook/PlayAnimationIngredient.h"
#include "cookbook/PlayAudioClipIngredient.h"
#include "cookbook/PlayLegacyAnimationIngredient.h"
#include "cookbook/PlayRandomAudioClipIngredient.h"
#include "cookbook/PrivacyDialogChef.h"
#include "cookbook/RandomDelayIngredient.h"
#include "cookbook/Recipe.h"
#include "cookbook/ScaleObjectIngredient.h"
#include "cookbook/ScrollUpIngredient.h"
#include "cookbook/ScrollingSea.h"
#include "cookbook/SequenceIngredient.h"
#include "cookbook/SetAnimatorFloatParameterIngredient.h"
#include "cookbook/ShowCinematicSceneIngredient.h"
#include "cookbook/ShowSpeechBubbleIngredient.h"
#include "cookbook/SkipCinematicButton.h"
#include "cookbook/SpeechBubble.h"
#include "cookbook/SpeechMenu.h"
#include "cookbook/SuccessIngredient.h"
#include "cookbook/SuggestionEntryChef.h"
#include "cookbook/SuggestionResultEntryChef.h"
#include "cookbook/TutorialDialogChef.h"
#include "platform/scene/ComponentRegistry.h"

namespace tarnwick {

void RegisterCookbookComponents(engine::ComponentRegistry& registry) {
    // "Recipe" stands in for the whole list, as no other name is checked. A registry that already
    // knows it gets none of the entries below, even if another one is absent. A class added to the
    // list therefore needs no check of its own.
    if (registry.IsRegistered("Recipe")) {
        return;
    }
    // A plain Ingredient can run as a step too: its base Use() answers Success at once, so it does
    // nothing and lets the recipe go on.
    registry.Register<Ingredient>("Ingredient");
    registry.Register<Recipe>("Recipe");
    registry.Register<Chef>("Chef");
    // Class and string are kept in step by hand, and the compiler does not compare them. After a
    // class is renamed, its old name stays registered until the string is changed as well.
    registry.Register<AnimatorEventChef>("AnimatorEventChef");
    registry.Register<AnimatorEventPlayRecipe>("AnimatorEventPlayRecipe");
    registry.Register<AdvisorEntryChef>("AdvisorEntryChef");
    registry.Register<SuggestionEntryChef>("SuggestionEntryChef");
    registry.Register<SuggestionResultEntryChef>("SuggestionResultEntryChef");
    registry.Register<NextDayEntryChef>("NextDayEntryChef");
    registry.Register<GameOverEntryChef>("GameOverEntryChef");
    registry.Register<GenericDialogChef>("GenericDialogChef");
    registry.Register<TutorialDialogChef>("TutorialDialogChef");
    registry.Register<PrivacyDialogChef>("PrivacyDialogChef");
    registry.Register<LoadingPanelChef>("LoadingPanelChef");
    registry.Register<LogoSceneChef>("LogoSceneChef");
    registry.Register<MainSceneChef>("MainSceneChef");
    registry.Register<CinematicMenuChef>("CinematicMenuChef");
    // CreditsMenu reads playCreditsRecipe from this chef when it plays the credits, so the credits
    // screen depends on this entry and on the CreditsMenu one below.
    registry.Register<CreditsMenuChef>("CreditsMenuChef");
    registry.Register<HudChef>("HudChef");
    registry.Register<SequenceIngredient>("SequenceIngredient");
    registry.Register<ParallelIngredient>("ParallelIngredient");
    // Composites differ in how they treat a failing child: the fallback drops it and tries the
    // next, while the counted loop keeps it current and stays Running. Exchanging the two changes
    // how a recipe ends.
    registry.Register<FallbackIngredient>("FallbackIngredient");
    registry.Register<LoopIngredient>("LoopIngredient");
    registry.Register<CountedLoopIngredient>("CountedLoopIngredient");
    registry.Register<SuccessIngredient>("SuccessIngredient");
    registry.Register<ActivateGameObjectIngredient>("ActivateGameObjectIngredient");
    // This step and the next have the same shape, a Graphic reference and a toEnable flag, but
    // this one writes the pointer-hit flag and the other the enabled state. Swapped strings would
    // still compile.
    registry.Register<EnableColliderIngredient>("EnableColliderIngredient");
    registry.Register<EnableRendererIngredient>("EnableRendererIngredient");
    registry.Register<DelayIngredient>("DelayIngredient");
    registry.Register<RandomDelayIngredient>("RandomDelayIngredient");
    registry.Register<LerpImageColorIngredient>("LerpImageColorIngredient");
    registry.Register<PlayAnimationIngredient>("PlayAnimationIngredient");
    registry.Register<PlayLegacyAnimationIngredient>("PlayLegacyAnimationIngredient");
    registry.Register<SetAnimatorFloatParameterIngredient>("SetAnimatorFloatParameterIngredient");
    registry.Register<ScaleObjectIngredient>("ScaleObjectIngredient");
    registry.Register<ScrollUpIngredient>("ScrollUpIngredient");
    // This step ends as soon as the recipe is handed over, so the steps after it may run while the
    // other chef is still cooking.
    registry.Register<CookForeignRecipeIngredient>("CookForeignRecipeIngredient");
    registry.Register<IsAudioSourcePlayingIngredient>("IsAudioSourcePlayingIngredient");
    registry.Register<PlayAudioClipIngredient>("PlayAudioClipIngredient");
    registry.Register<PlayRandomAudioClipIngredient>("PlayRandomAudioClipIngredient");
    registry.Register<AudioSourceIngredient>("AudioSourceIngredient");
    registry.Register<ShowCinematicSceneIngredient>("ShowCinematicSceneIngredient");
    // The hide and fade steps refer to a CinematicMenu, which is registered further down. They
    // resolve that reference when prepared or used, not during registration.
    registry.Register<HideCurrentCinematicSceneIngredient>("HideCurrentCinematicSceneIngredient");
    registry.Register<FadeCinematicSceneIngredient>("FadeCinematicSceneIngredient");
    registry.Register<PanCurrentCinematicSceneIngredient>("PanCurrentCinematicSceneIngredient");
    registry.Register<ShowSpeechBubbleIngredient>("ShowSpeechBubbleIngredient");
    registry.Register<CinematicMenu>("CinematicMenu");
    registry.Register<SpeechBubble>("SpeechBubble");
    registry.Register<SpeechMenu>("SpeechMenu");
    registry.Register<SkipCinematicButton>("SkipCinematicButton");
    registry.Register<CreditsMenu>("CreditsMenu");
    registry.Register<ChangeCreditsContentTransform>("ChangeCreditsContentTransform");
    registry.Register<ScrollingSea>("ScrollingSea");
    // Derives from BaseBehaviour and not from Ingredient: it works from Start() and Update(), so
    // no recipe has to prepare or use it.
    registry.Register<DisableCanvasOnStart>("DisableCanvasOnStart");
}

}  // namespace tarnwick
