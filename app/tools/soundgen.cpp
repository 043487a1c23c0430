// Makes the game's sound clips: every clip the game plays by name, synthesised from a recipe
// below and written as a mono 16-bit WAV at 22050 Hz.
//
//   soundgen DIR            writes DIR/<Name>.wav for every clip
//   soundgen --check DIR    exits 1, naming each clip whose file differs from its recipe
//   soundgen --list         prints the clip names
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/tools/sound_synth.h"
#include "engine/audio/wav_file.h"

namespace {

using soundgen::Synth;
using soundgen::Wave;
using Samples = std::vector<std::int16_t>;

// The rate goes both to the synth and into the WAV header; if the two differed, clips would play
// at the wrong pitch and speed.
constexpr int kRate = 22050;

struct Recipe {
    // The name is the file's stem as well as the line printed by --list, so changing it changes
    // the file that is written and checked.
    const char* name;
    const char* what;
    // Must finish the synth it is given and return the samples; it expects that synth to be empty.
    std::function<Samples(Synth&)> make;
};

// Equal temperament, twelve steps to the octave: Note(12) is 880 Hz and Note(3) about 523 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// The table is built on the first call and shared after that. Its order is the order of writing,
// checking and listing. Fields a recipe leaves out take the defaults in Tone and Noise, such as a
// start of 0.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"Outlet", "a plug seating in a socket: a dry click over a short thump", [](Synth& s) {
             // With no fromHz the low-pass is off, so only the part above 2500 Hz is left. The
             // length is three decay times, by which the level is down to about 5 percent.
             s.Add(Synth::Noise{.length = 0.012, .highPassHz = 2500, .gain = 0.8, .decay = 0.004, .seed = 11});
             s.Add(Synth::Tone{.length = 0.06, .fromHz = 180, .toHz = 90, .gain = 0.5, .decay = 0.02});
             return s.Finish();
         }},
        {"Phone", "a phone charged full: two rising chime notes", [](Synth& s) {
             s.Add(Synth::Tone{.length = 0.18, .fromHz = Note(19), .toHz = Note(19), .gain = 0.5, .decay = 0.08});
             // Starts while the first note still rings, so the two overlap for 0.08 seconds.
             s.Add(Synth::Tone{.start = 0.1, .length = 0.3, .fromHz = Note(24), .toHz = Note(24), .gain = 0.5, .decay = 0.12});
             // Twelve semitones above the second note, so an octave higher; its low gain and
             // quicker decay brighten the start of that note.
             s.Add(Synth::Tone{.start = 0.1, .length = 0.3, .fromHz = Note(36), .toHz = Note(36), .gain = 0.12, .decay = 0.08});
             return s.Finish();
         }},
        {"TV", "a television switching on: a rising hum and a bright ping", [](Synth& s) {
             // Two octaves in 0.3 seconds, passing 220 Hz halfway.
             s.Add(Synth::Tone{.length = 0.3, .fromHz = 110, .toHz = 440, .wave = Wave::Triangle, .gain = 0.35, .attack = 0.05, .decay = 0.2});
             s.Add(Synth::Tone{.start = 0.22, .length = 0.3, .fromHz = 1760, .toHz = 1760, .gain = 0.4, .decay = 0.1});
             s.Add(Synth::Noise{.length = 0.3, .fromHz = 3000, .toHz = 800, .gain = 0.08, .attack = 0.05, .decay = 0.15, .seed = 7});
             return s.Finish();
         }},
        {"Toaster", "toast popping up: a spring pop and a bell", [](Synth& s) {
             s.Add(Synth::Noise{.length = 0.03, .fromHz = 4000, .toHz = 1500, .gain = 0.6, .decay = 0.01, .seed = 5});
             s.Add(Synth::Tone{.start = 0.03, .length = 0.5, .fromHz = 1320, .toHz = 1320, .gain = 0.4, .decay = 0.18});
             // 2.76 times the bell's pitch is not a whole multiple, which gives the metallic
             // colour; it fades sooner than the main tone.
             s.Add(Synth::Tone{.start = 0.03, .length = 0.5, .fromHz = 1320 * 2.76, .toHz = 1320 * 2.76, .gain = 0.15, .decay = 0.07});
             return s.Finish();
         }},
        {"Mixer", "a blender: a buzzing motor that speeds up and dies away", [](Synth& s) {
             // With no decay given, the motor holds its level after the attack until the Shape
             // call below brings it down.
             s.Add(Synth::Tone{.length = 1.0, .fromHz = 70, .toHz = 140, .wave = Wave::Saw, .gain = 0.35, .attack = 0.08,
                               .vibratoHz = 23, .vibratoDepth = 0.04});
             s.Add(Synth::Noise{.length = 1.0, .fromHz = 900, .toHz = 2200, .gain = 0.25, .attack = 0.08, .seed = 3});
             // Must follow both layers, as it scales only what is already mixed. The gain falls
             // from 1 at 0.75 seconds to nearly 0 at the end.
             s.Shape(0.75, 0.25, [](double t) { return 1.0 - t / 0.25; });
             return s.Finish();
         }},
        {"Fan", "a fan running (loops): an airy whoosh over a low hum", [](Synth& s) {
             // 1.15 seconds less the 0.15 of overlap leaves a loop of about one second. Attack 0
             // keeps the level steady from the first sample.
             s.Add(Synth::Noise{.length = 1.15, .fromHz = 700, .toHz = 700, .gain = 0.5, .attack = 0, .seed = 17});
             s.Add(Synth::Tone{.length = 1.15, .fromHz = 60, .toHz = 60, .wave = Wave::Triangle, .gain = 0.2, .attack = 0});
             // The gain swings between 0.7 and 1.0 eight times a second. Both this and the 60 Hz
             // hum make whole cycles in the one-second loop, so tail and head are in step when
             // they are blended; other rates should keep to that.
             s.Shape(0, 1.15, [](double t) { return 0.85 + 0.15 * std::sin(2 * 3.14159265358979 * 8 * t); });
             return s.FinishLoop(0.15, 0.6);
         }},
        {"Mouse", "a mouse biting: three quick crunches", [](Synth& s) {
             for (int i = 0; i < 3; ++i) {
                 // The bites start at 0, 0.07 and 0.14 seconds, each followed by a short gap or
                 // the end. The seed changes with i so that no two are the same noise.
                 s.Add(Synth::Noise{.start = 0.07 * i, .length = 0.05, .fromHz = 2500, .toHz = 900, .gain = 0.6, .decay = 0.015,
                                    .seed = 21u + static_cast<std::uint32_t>(i)});
             }
             return s.Finish();
         }},
        {"MouseSqueak", "a mouse squeaking: a high chirp with a wobble", [](Synth& s) {
             s.Add(Synth::Tone{.length = 0.1, .fromHz = 2000, .toHz = 3200, .gain = 0.5, .attack = 0.01, .vibratoHz = 40, .vibratoDepth = 0.03});
             // Takes over at the 3200 Hz where the first part ends. The wobble has then made four
             // whole cycles (40 Hz for 0.1 seconds), so the pitch does not jump.
             s.Add(Synth::Tone{.start = 0.1, .length = 0.14, .fromHz = 3200, .toHz = 2300, .gain = 0.5, .decay = 0.08, .vibratoHz = 40,
                               .vibratoDepth = 0.03});
             return s.Finish();
         }},
        {"Grab1", "a claw closing on something: a metallic clack", [](Synth& s) {
             s.Add(Synth::Noise{.length = 0.02, .highPassHz = 1500, .gain = 0.7, .decay = 0.006, .seed = 31});
             s.Add(Synth::Tone{.length = 0.15, .fromHz = 620, .toHz = 600, .wave = Wave::Square, .gain = 0.25, .decay = 0.03});
             // A second, quieter click inside the ringing tone, with its own seed so it is not a
             // copy of the first.
             s.Add(Synth::Noise{.start = 0.05, .length = 0.02, .highPassHz = 1500, .gain = 0.4, .decay = 0.006, .seed = 32});
             return s.Finish();
         }},
        {"MetalHit", "the claw hitting a wall: a clang of uneven partials", [](Synth& s) {
             const double partials[][2] = {{400, 0.4}, {1080, 0.25}, {1720, 0.2}, {2590, 0.12}};
             for (const auto& p : partials) {
                 // The decay shrinks as the pitch rises: 0.6 seconds at 400 Hz but about 0.22 at
                 // 1080 Hz, so the clang darkens as it rings.
                 s.Add(Synth::Tone{.length = 0.6, .fromHz = p[0], .toHz = p[0], .gain = p[1], .attack = 0.001, .decay = 0.6 * 400 / p[0]});
             }
             s.Add(Synth::Noise{.length = 0.015, .highPassHz = 2000, .gain = 0.5, .decay = 0.005, .seed = 41});
             return s.Finish();
         }},
        {"Spring", "a spring stretching: a boing", [](Synth& s) {
             // A depth of 0.25 bends the pitch a quarter up and down, about six times over the
             // clip, on top of the rise.
             s.Add(Synth::Tone{.length = 0.45, .fromHz = 260, .toHz = 420, .wave = Wave::Triangle, .gain = 0.5, .decay = 0.2,
                               .vibratoHz = 14, .vibratoDepth = 0.25});
             return s.Finish();
         }},
        {"Cannon", "a cannon firing: a low boom under a burst of noise", [](Synth& s) {
             // Boom and burst start together, but the boom's longer decay leaves it sounding after
             // the noise has gone.
             s.Add(Synth::Tone{.length = 0.6, .fromHz = 120, .toHz = 38, .gain = 0.7, .decay = 0.2});
             s.Add(Synth::Noise{.length = 0.4, .fromHz = 3000, .toHz = 300, .gain = 0.6, .decay = 0.08, .seed = 51});
             return s.Finish();
         }},
        {"Coin", "a coin picked up: the classic two-note blip", [](Synth& s) {
             // No decay, so the note stays level until the second starts exactly where it stops.
             s.Add(Synth::Tone{.length = 0.07, .fromHz = Note(14), .toHz = Note(14), .wave = Wave::Square, .gain = 0.4});
             s.Add(Synth::Tone{.start = 0.07, .length = 0.25, .fromHz = Note(19), .toHz = Note(19), .wave = Wave::Square, .gain = 0.4, .decay = 0.09});
             return s.Finish(0.6);
         }},
        {"TreasureChest", "a treasure box opening: a creak then a sparkling arpeggio", [](Synth& s) {
             s.Add(Synth::Tone{.length = 0.18, .fromHz = 180, .toHz = 260, .wave = Wave::Saw, .gain = 0.15, .attack = 0.03, .decay = 0.1,
                               .vibratoHz = 30, .vibratoDepth = 0.05});
             const int notes[] = {15, 19, 22, 27};  // C6 E6 G6 C7
             for (int i = 0; i < 4; ++i) {
                 // The notes start at 0.16, 0.23, 0.30 and 0.37 seconds and overlap; the first
                 // begins just before the creak ends at 0.18.
                 s.Add(Synth::Tone{.start = 0.16 + 0.07 * i, .length = 0.35, .fromHz = Note(notes[i]), .toHz = Note(notes[i]), .gain = 0.35,
                                   .decay = 0.12});
             }
             return s.Finish();
         }},
        {"Tap", "a button tap: a short soft click", [](Synth& s) {
             s.Add(Synth::Tone{.length = 0.04, .fromHz = 1500, .toHz = 1100, .gain = 0.6, .attack = 0.001, .decay = 0.01});
             s.Add(Synth::Noise{.length = 0.006, .highPassHz = 3000, .gain = 0.3, .decay = 0.002, .seed = 61});
             return s.Finish();
         }},
        {"Fail", "a lost stage: a falling buzz in three steps", [](Synth& s) {
             const double steps[] = {392, 330, 262};
             for (int i = 0; i < 3; ++i) {
                 // The first two steps hold for 0.15 seconds and leave a gap of 0.01 before the
                 // next. The last is longer, fades, and slides from 262 down to about 223 Hz.
                 s.Add(Synth::Tone{.start = 0.16 * i, .length = i == 2 ? 0.4 : 0.15, .fromHz = steps[i], .toHz = steps[i] * (i == 2 ? 0.85 : 1.0),
                                   .wave = Wave::Square, .gain = 0.35, .decay = i == 2 ? 0.25 : 0});
             }
             return s.Finish(0.6);
         }},
        {"Completed", "a stage cleared: a rising major arpeggio ending on a chord", [](Synth& s) {
             const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
             for (int i = 0; i < 4; ++i) {
                 // Each note is shorter by as much as it starts later, so all four stop together
                 // at 0.8 seconds and the last ones sound as a chord.
                 s.Add(Synth::Tone{.start = 0.09 * i, .length = 0.8 - 0.09 * i, .fromHz = Note(notes[i]), .toHz = Note(notes[i]),
                                   .wave = Wave::Triangle, .gain = 0.3, .decay = 0.35});
             }
             return s.Finish();
         }},
    };
    return recipes;
}

std::vector<std::uint8_t> Make(const Recipe& recipe) {
    // A fresh synth for each clip, since the buffer keeps all that was added and finishing alters
    // it.
    Synth synth(kRate);
    const Samples samples = recipe.make(synth);
    return engine::EncodeWav16(kRate, 1, samples);
}

int Write(const std::filesystem::path& folder) {
    std::error_code ec;
    // An error here is not reported by itself; if the folder is unusable, opening the first file
    // fails and is reported below.
    std::filesystem::create_directories(folder, ec);
    for (const Recipe& r : Recipes()) {
        const std::vector<std::uint8_t> bytes = Make(r);
        const std::filesystem::path file = folder / (std::string(r.name) + ".wav");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Catches a failed open as well as a failed write, since a stream that did not open stays
        // in the failed state. The run stops at the first such file.
        if (!out) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%-14s %6zu bytes  %s\n", r.name, bytes.size(), r.what);
    }
    return 0;
}

int Check(const std::filesystem::path& folder) {
    int differing = 0;
    for (const Recipe& r : Recipes()) {
        const std::filesystem::path file = folder / (std::string(r.name) + ".wav");
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened reads as no bytes and so counts as differing. The extra
        // brackets keep the line from being parsed as a function declaration.
        const std::vector<std::uint8_t> have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The comparison is byte for byte, so a change to a recipe, the synth or the WAV encoding
        // can call for new clips. The loop goes on after a mismatch so that each one is named.
        if (have != Make(r)) {
            std::fprintf(stderr, "soundgen: %s does not match its recipe (regenerate the clips)\n", file.c_str());
            ++differing;
        }
    }
    return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Recipe& r : Recipes()) std::printf("%s\n", r.name);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return Check(argv[2]);
    // A leading dash is refused here, so a mistyped option, or --check without its folder, gets
    // the usage text instead of creating a folder of that name.
    if (argc == 2 && argv[1][0] != '-') return Write(argv[1]);
    std::fprintf(stderr, "usage: soundgen DIR | soundgen --check DIR | soundgen --list\n");
    return 2;
}
