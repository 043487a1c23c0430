/*
 * Fills the unnamed slots of a layer table from one fixed list, so that masks asked for by name,
 * such as "Plug" or "Floor", can find their layers.
 */
#include "game/power/game_layers.h"

#include "engine/core/layer_table.h"

namespace game_layers {

void NameGameLayers(engine::LayerTable& layers) {
    const std::pair<int, const char*> names[] = {
        {kPlug, "Plug"},         {kFloor, "Floor"},           {kWall, "Wall"},
        {kMagnetBlock, "MagnetBlock"}, {kMouse, "Mouse"},     {kHandGenerator, "HandGenerator"},
        {kMovementObj, "MovementObj"}, {kPaper, "Paper"},     {kFood, "Food"},
        {kDust, "Dust"},         {kBall, "Ball"},             {kTouchFeedback, "SocketBody"},
    };
    for (const auto& [layer, name] : names) {
        // Only an empty slot is ever written, so a second call on the same table changes nothing.
        if (layers.Name(layer) == name) continue;
        if (layers.Name(layer).empty()) layers.SetName(layer, name);
    }
}

}  // namespace game_layers
