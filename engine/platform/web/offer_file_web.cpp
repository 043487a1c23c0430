// A page offers the file as a download (web/page_pre.js) and keeps no copy of it.
#include <emscripten/emscripten.h>

#include <system_error>

#include "engine/platform/offer_file.h"

EM_JS(void, wattway_offer_file, (const char* path), {
    if (Module.wattwayOffer) Module.wattwayOffer(UTF8ToString(path));
});

namespace engine {

void OfferToUser(const std::filesystem::path& file) {
    wattway_offer_file(file.c_str());
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace engine
