/*
 * Runs the child steps in order through a queue whose front is the step in progress. Awake gathers
 * the steps, StartCooking refills the queue and prepares the first, and Execute uses the front
 * step and moves on until one answers Running or Failure or none is left. StartCooking raises
 * `isCooking_`; each ending and Abort lower it.
 */
#include "cookbook/Recipe.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace tarnwick {

void Recipe::Awake() {
    isCooking_ = false;
    ingredientsQueue_.Clear();
    ingredients_ = Ingredient::GatherChildIngredients(gameObject());
    for (const auto& ingredient : ingredients_) {
        ingredient->SetRecipe(this);
    }
}

void Recipe::Update() {
    // The flag makes this happen on the first Update only, so an object activated again later is
    // not switched off by it.
    if (!switchedOff_) {
        switchedOff_ = true;
        gameObject().SetActive(false);
    }
}

void Recipe::StartCooking() {
    isCooking_ = true;
    ++runCount_;
    // Without steps the queue stays empty, and the first Execute answers Success.
    if (ingredients_.empty()) {
        return;
    }
    ingredientsQueue_.Clear();
    for (const auto& ingredient : ingredients_) {
        ingredientsQueue_.Enqueue(ingredient);
    }
    if (Ingredient* first = ingredientsQueue_.Peek().Get(); first != nullptr) {
        first->Prepare();
    }
}

CookbookStatus Recipe::Execute(float deltaTime) {
    if (ingredientsQueue_.Count() == 0) {
        isCooking_ = false;
        return CookbookStatus::Success;
    }
    while (true) {
        Ingredient* current = ingredientsQueue_.Peek().Get();
        CookbookStatus status = CookbookStatus::Success;
        // A step that no longer exists counts as a success, so the steps after it still run.
        if (current != nullptr) {
            status = current->Use(deltaTime);
        } else {
            engine::Log::Warning("Recipe {}: a step is gone and is skipped", gameObject().Path());
        }
        if (status == CookbookStatus::Running) {
            return CookbookStatus::Running;
        }
        if (status == CookbookStatus::Failure) {
            isCooking_ = false;
            return CookbookStatus::Failure;
        }
        ingredientsQueue_.Dequeue();
        if (ingredientsQueue_.Count() == 0) {
            isCooking_ = false;
            return CookbookStatus::Success;
        }
        // The next step is prepared only when its turn comes, and is then used in this same call
        // with the same delta.
        if (Ingredient* next = ingredientsQueue_.Peek().Get(); next != nullptr) {
            next->Prepare();
        }
    }
}

// Lowers only the flag: the queue and the step in progress stay as they are, and Execute does not
// consult the flag, so stopping is up to whoever calls Execute.
void Recipe::Abort() {
    isCooking_ = false;
}

}  // namespace tarnwick
