#pragma once
// Folders the app reads and writes. All file access of the game goes through the platform layer.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A new empty folder under the system's temporary folder; none (and a log line) on failure.
std::optional<std::filesystem::path> MakeTemporaryFolder(const std::string& prefix);
// $XDG_DATA_HOME/wattway, else ~/.local/share/wattway (created when missing).
std::optional<std::filesystem::path> UserDataFolder();
// Creates the folder and its parents; false (and a log line) on failure.
bool EnsureFolder(const std::filesystem::path& folder);

}  // namespace engine
