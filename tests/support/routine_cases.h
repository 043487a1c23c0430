#pragma once
// The runner of table-driven routine tests: a case starts routines on a fixture (`start`), runs
// `frames` frames at `timeScale` with a step before some of them (`before`, by frame), and the test
// then compares the fixture's journal with what the case expects.
namespace wattway_test {

template <class Case, class Fixture>
void RunRoutineCase(const Case& c, Fixture& f) {
    f.scene.SetTimeScale(c.timeScale);
    if (c.start) c.start(f);
    for (int frame = 1; frame <= c.frames; ++frame) {
        if (auto it = c.before.find(frame); it != c.before.end()) it->second(f);
        f.scene.RunFrame();
    }
}

}  // namespace wattway_test
