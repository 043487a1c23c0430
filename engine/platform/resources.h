#pragma once
// Where the game's data (stages, strings, settings, fonts, sounds) is read from: one content
// folder for the whole run. The app sets it from --content before the first load; until then it is
// DefaultContentRoot().
#include <filesystem>
#include <string_view>

namespace engine {

class Resources {
public:
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();
    // `relative` below the content root, e.g. ContentPath("settings/GameConfig.json").
    static std::filesystem::path ContentPath(std::string_view relative);

    // The first of: the WATTWAY_CONTENT environment variable; a folder "content" beside the
    // executable or up to three folders above it (a build folder inside the source tree finds the
    // tree's content); <exe>/../share/wattway/content (an installed game); the content of the source
    // tree the binary was built from; "content" under the WATTWAY_SOURCE_DIR environment variable.
    // Logs a warning and falls back to "content" under the working folder when none exists.
    static std::filesystem::path DefaultContentRoot();
};

}  // namespace engine
