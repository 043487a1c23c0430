#pragma once
// What the page's own script may ask the game (the web build only): the runner's state report,
// and where a stage object is on screen, so a test in a browser can read the level and drag a plug
// with the real mouse.
namespace app {

class RunSession;

// Makes `run` the one the page asks about, until it is replaced.
void ExposeToPage(RunSession& run);

}  // namespace app
