#pragma once
// Opening an address with the system's handler (a web page, a store page, a "mailto:" link). The
// window installs the SDL opener; headless runs and tests install the recording one, which opens
// nothing and keeps every address asked for, so a run's state shows what the player would have
// seen. With nothing installed the recording fallback serves, so no test opens a browser.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the system (or recorded).
    virtual bool Open(const std::string& url) = 0;

    static UrlOpener& Installed();
    class Installation {
    public:
        explicit Installation(UrlOpener& opener);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        UrlOpener* opener_;
        UrlOpener* previous_;
    };
};

class RecordingUrlOpener final : public UrlOpener {
public:
    struct Opened {
        std::string url;
        std::int64_t frame = -1;  // the frame it was asked for, when a frame source is set
    };
    bool Open(const std::string& url) override;
    // Frames for the record (the run's scene); none leaves them -1.
    void SetFrameSource(std::int64_t (*frame)(const void*), const void* context) {
        frame_ = frame;
        context_ = context;
    }
    const std::vector<Opened>& OpenedUrls() const { return opened_; }

private:
    std::vector<Opened> opened_;
    std::int64_t (*frame_)(const void*) = nullptr;
    const void* context_ = nullptr;
};

// `text` with every byte but the unreserved ones (letters, digits, "-._~") written as %XX, so it can
// stand as one value in an address's query.
std::string PercentEncode(std::string_view text);

// SDL_OpenURL: the desktop's browser or mail program. A failure is logged and answers false.
std::unique_ptr<UrlOpener> MakeSystemUrlOpener();

}  // namespace engine
