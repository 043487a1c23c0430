/*
 * Switches the owning object off in Awake: DebugObject when its flag is false, TestView every
 * time.
 */
#include "game/flow/debug_object.h"

#include "engine/core/game_object.h"

bool IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void DebugObject::Awake() {
    if (!developmentBuild_) GetGameObject().SetActive(false);
}

void TestView::Awake() { GetGameObject().SetActive(false); }
