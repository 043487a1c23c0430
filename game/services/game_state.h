#pragma once
// The states of one game and the kinds of screen panel that follow them.
#include <cstdint>

enum class GameState : std::int32_t { Ready = 0, InGame = 1, GameOver = 2, StageClear = 3 };

// The player's answer when a continue is offered after a loss.
enum class ContinueRequestType : std::int32_t { Continue = 0, NoThanks = 1, TimeOut = 2 };

enum class PanelType : std::int32_t { None = 0, Title = 1, InGame = 2, GameOver = 3, StageClear = 4, ChestSkinGet = 5 };

const char* ToString(GameState state);
const char* ToString(PanelType type);
