#include "engine/platform/resources.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kLevelsAboveExecutable = 3;

std::optional<fs::path>& Root() {
    static std::optional<fs::path> root;
    return root;
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<fs::path> ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
}

}  // namespace

void Resources::SetContentRoot(fs::path root) { Root() = std::move(root); }

const fs::path& Resources::ContentRoot() {
    std::optional<fs::path>& root = Root();
    if (!root) root = DefaultContentRoot();
    return *root;
}

fs::path Resources::ContentPath(std::string_view relative) { return ContentRoot() / fs::path(relative); }

fs::path Resources::DefaultContentRoot() {
    if (const char* env = std::getenv("WATTWAY_CONTENT"); env && *env) {
        if (!IsFolder(env)) Log::Warning(std::string("WATTWAY_CONTENT names ") + env + ", which is not a folder");
        return env;
    }
    std::vector<fs::path> candidates;
    // Beside the executable, then up the folders above it: a build folder inside the source tree
    // (build-*/app/wattway, build-*/tests/test_x) finds the tree's content/.
    if (auto folder = ExecutableFolder()) {
        // An installed game: <prefix>/bin/wattway with <prefix>/share/wattway/content.
        const fs::path installed = folder->parent_path() / "share" / "wattway" / "content";
        for (int up = 0; up <= kLevelsAboveExecutable && !folder->empty(); ++up) {
            candidates.push_back(*folder / "content");
            if (folder->parent_path() == *folder) break;
            *folder = folder->parent_path();
        }
        candidates.push_back(installed);
    }
#ifdef WATTWAY_BUILD_CONTENT_DIR
    // The source tree this binary was built from, wherever the build folder is.
    candidates.push_back(WATTWAY_BUILD_CONTENT_DIR);
#endif
    if (const char* env = std::getenv("WATTWAY_SOURCE_DIR"); env && *env) candidates.push_back(fs::path(env) / "content");
#ifdef __EMSCRIPTEN__
    // The page's content, preloaded into its file system (web/page.cmake).
    candidates.push_back("/content");
#endif
    for (const fs::path& candidate : candidates) {
        if (IsFolder(candidate)) return candidate;
    }
    Log::Warning("no content folder found beside the executable, in its installed place or in the source tree; using ./content "
                 "(set it with --content or WATTWAY_CONTENT)");
    return "content";
}

}  // namespace engine
