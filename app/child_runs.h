#pragma once
// Independent pieces of work run side by side in child processes forked from this one, so each
// starts from this process's state and none can disturb another (the game keeps per-process
// singletons). Fork only from a process that runs no other threads.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// How many children to run at once here: the processors this process may use, at most `cap`.
int ChildRunSlots(int cap);

// Runs `work(i)` for each i below `count`, each in a child of its own, at most `slots` at a time;
// returns each child's text in order (none for a child that died or said nothing whole).
std::vector<std::optional<std::string>> RunInChildren(std::size_t count, int slots, const std::function<std::string(std::size_t)>& work);

}  // namespace app
