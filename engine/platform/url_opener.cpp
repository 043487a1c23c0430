/*
 * Routes requests to open an address to the currently installed opener, or to a recording fallback
 * when there is none. An Installation swaps the shared pointer and remembers the previous one, so
 * installations can nest; it does not own the opener, which must outlive it.
 */
#include "engine/platform/url_opener.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {
namespace {

UrlOpener*& InstalledOpener() {
    static UrlOpener* opener = nullptr;
    return opener;
}

class SdlUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning("cannot open " + url + ": " + SDL_GetError());
            return false;
        }
        Log::Info("opened " + url);
        return true;
    }
};

}  // namespace

UrlOpener& UrlOpener::Installed() {
    static RecordingUrlOpener fallback;
    UrlOpener* opener = InstalledOpener();
    return opener ? *opener : fallback;
}

UrlOpener::Installation::Installation(UrlOpener& opener) : opener_(&opener), previous_(InstalledOpener()) { InstalledOpener() = opener_; }

UrlOpener::Installation::~Installation() {
    if (InstalledOpener() == opener_) InstalledOpener() = previous_;
}

bool RecordingUrlOpener::Open(const std::string& url) {
    // Without a frame source the record gets -1.
    opened_.push_back({url, frame_ ? frame_(context_) : -1});
    Log::Info("URL to open (recorded): " + url);
    return true;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // A plain char may be signed, and a byte from 0x80 up would then give a negative index
        // into kHex. A space, 0x20, splits into 2 and 0 and becomes "%20".
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_' || u == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15]);
        }
    }
    return out;
}

std::unique_ptr<UrlOpener> MakeSystemUrlOpener() { return std::make_unique<SdlUrlOpener>(); }

}  // namespace engine
