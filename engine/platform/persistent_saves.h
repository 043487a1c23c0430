#pragma once
// Saves that must outlive the process. On the desktop a replaced file is on disk already; in a
// browser the save folder lives in memory over the page's persistent storage, and changes reach
// that storage only when committed. Every file replaced through the atomic writer marks the saves
// changed; CommitSaves (after each frame, on suspend and on quit) commits them when they have.
namespace engine {

void NoteSavesChanged();
void CommitSaves();

}  // namespace engine
