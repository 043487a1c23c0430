// Saves in a browser: the page mounts its persistent storage (IndexedDB) at the save folder and
// loads it before the game starts; a change is written back after the frame that made it.
#include <emscripten/emscripten.h>

#include "engine/platform/persistent_saves.h"

// The page's script (web/page_pre.js) writes one commit at a time; none under node.
EM_JS(void, wattway_commit_saves, (), {
    if (Module.wattwayCommit) Module.wattwayCommit();
});

namespace engine {
namespace {

bool& Changed() {
    static bool changed = false;
    return changed;
}

}  // namespace

void NoteSavesChanged() { Changed() = true; }

void CommitSaves() {
    if (!Changed()) return;
    Changed() = false;
    wattway_commit_saves();
}

}  // namespace engine
