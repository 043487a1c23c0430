#pragma once
// A button that loads `loadSceneName` in the background behind a one-second black fade.
#include <string>

#include "engine/core/component.h"

class LoadSceneButton : public engine::Component {
public:
    explicit LoadSceneButton(std::string sceneName = {}) : loadSceneName(std::move(sceneName)) {}
    std::string loadSceneName;

protected:
    // Binds the click of the button on the same object.
    void Awake() override;
};
