#pragma once
// `wattway --solve [--level N]`: finds, by searching in the headless game, the shortest sequence of
// moves that clears a stage, and prints it as a script for `wattway --headless --script`. A move
// is a drag of a plug onto a socket, a pull of a plug out of its socket (back to where it started),
// or a finger held on a hand-crank generator. Each candidate sequence is played from the start of
// the stage with real touches, so what the solver finds is what a player can do. Plays, and the
// stages, run side by side in child processes (as many as there are processors, at most 8); the
// result is the same however many run at once.
//
// Without --level it solves every stage of the game's stage pattern in order and prints one line
// per stage. With WATTWAY_SOLVE_TRACE set in the environment, every play and where it led goes to
// stderr. Exit status 0 when every stage asked for was solved, 1 when one is unsolvable within
// the search's limits, 2 for a bad argument, 3 for invalid content.
#include "app/arguments.h"

namespace app {

int RunSolver(const Arguments& args);

}  // namespace app
