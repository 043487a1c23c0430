/*
 * Finds and creates folders for temporary files and saves. UserDataFolder picks a base from the
 * environment and has EnsureFolder create the subfolder. Failures are logged here and come back as
 * none or false, so a caller need only test the result.
 */
#include "engine/platform/folders.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"

namespace engine {

std::optional<std::filesystem::path> MakeTemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp writes the name it chose over the six X characters, so it needs a writable copy
    // ending in a null, and the path is read back from that copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        Log::Error("cannot make a temporary folder under " + base.string());
        return std::nullopt;
    }
    return std::filesystem::path(buf.data());
}

bool EnsureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::Error("cannot create folder " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> UserDataFolder() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset, so the choice falls to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        Log::Error("neither XDG_DATA_HOME nor HOME is set: no folder for saves");
        return std::nullopt;
    }
    std::filesystem::path folder = base / "wattway";
    if (!EnsureFolder(folder)) return std::nullopt;
    return folder;
}

}  // namespace engine
