/*
 * Gives each scene tag one compile-time name, so comparisons share a single spelling and allocate
 * nothing. The views point at string literals and stay valid for the whole run; code that needs a
 * std::string makes its own copy, as the cannon's bullet does when it sets its tag.
 */
#pragma once
// The scene tags the game compares against. TAGS lists all of them in the designer's order.
#include <array>
#include <string_view>

namespace TagName {

inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view Respawn = "Respawn";
inline constexpr std::string_view Finish = "Finish";
inline constexpr std::string_view EditorOnly = "EditorOnly";
inline constexpr std::string_view MainCamera = "MainCamera";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view GameController = "GameController";
inline constexpr std::string_view Plug = "Plug";
inline constexpr std::string_view PlugSocket = "PlugSocket";
inline constexpr std::string_view PlugBody = "PlugBody";
inline constexpr std::string_view Dust = "Dust";
inline constexpr std::string_view SocketBody = "SocketBody";
inline constexpr std::string_view Wall = "Wall";
inline constexpr std::string_view Miror = "Miror";
inline constexpr std::string_view SolarPanel = "SolarPanel";
inline constexpr std::string_view MovementObj = "MovementObj";
inline constexpr std::string_view Paper = "Paper";
inline constexpr std::string_view Bullet = "Bullet";
inline constexpr std::string_view Floor = "Floor";
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Pusher = "Pusher";

// The size is written out by hand. A 22nd name without raising 21 fails to compile, but removing a
// name without lowering it leaves an empty view at the end.
inline constexpr std::array<std::string_view, 21> TAGS{
    Untagged, Respawn,    Finish,     EditorOnly,  MainCamera, Player, GameController, Plug,  PlugSocket, PlugBody, Dust,
    SocketBody, Wall,     Miror,      SolarPanel,  MovementObj, Paper, Bullet,         Floor, Coin,       Pusher,
};

}  // namespace TagName
