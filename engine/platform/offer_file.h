#pragma once
// A file the player asked for (an F12 picture). On the desktop it stays where it was written, in
// the save folder; a page offers it as a download and removes its copy in the page's storage.
#include <filesystem>

namespace engine {

void OfferToUser(const std::filesystem::path& file);

}  // namespace engine
