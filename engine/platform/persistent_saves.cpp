#include "engine/platform/persistent_saves.h"

// The desktop's: files are on disk once replaced (engine/platform/web/ has the browser's).
namespace engine {

void NoteSavesChanged() {}
void CommitSaves() {}

}  // namespace engine
