/*
 * Finds the button on its own object in Awake and adds a click listener that starts the faded
 * load. Without a button it logs an error and stays idle.
 */
#include "game/flow/load_scene_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/flow/load_scene_manager.h"

void LoadSceneButton::Awake() {
    auto* button = GetGameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("LoadSceneButton on " + GetGameObject().Name() + " has no button");
        return;
    }
    // The listener belongs to the button and may outlive this component, so it holds a handle and
    // does nothing once that is empty. The scene name is read at the click, so later changes to it
    // count.
    engine::Handle<LoadSceneButton> self(this);
    button->OnClick().AddListener([self] {
        LoadSceneButton* me = self.Get();
        if (!me) return;
        if (LoadSceneManager* manager = LoadSceneManager::Instance()) {
            manager->LoadSceneAsync(me->loadSceneName, engine::Color{0.0f, 0.0f, 0.0f, 1.0f}, nullptr, 1.0f);
        }
    });
}
