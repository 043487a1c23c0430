#pragma once
// The physics and render layers the game names, and the tags it compares against for power.
// NameGameLayers gives a scene's layer table these names (every scene that holds a stage does it
// once, before the stage is built).
#include <string_view>

namespace engine {
class LayerTable;
}

namespace game_layers {

inline constexpr int kPlug = 8;
inline constexpr int kFloor = 9;
inline constexpr int kWall = 10;
inline constexpr int kMagnetBlock = 11;
inline constexpr int kMouse = 12;
inline constexpr int kHandGenerator = 13;
inline constexpr int kMovementObj = 14;
inline constexpr int kPaper = 15;
inline constexpr int kFood = 16;
inline constexpr int kDust = 17;
inline constexpr int kBall = 18;
// Entering contact with an object on this layer gives a selection-change vibration (the socket
// bodies and the hard furniture that a carried plug knocks against).
inline constexpr int kTouchFeedback = 20;

// Names layers 8..18 and 20; names already given to those numbers are kept.
void NameGameLayers(engine::LayerTable& layers);

}  // namespace game_layers
