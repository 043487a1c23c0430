#pragma once
// Video playback into a texture that the interface shows. There is no video decoder here: a clip is
// a short animation of ours, its frames one under the other in a PNG sheet with a JSON description
// beside it (content/crosspromotion/<name>.json and <name>.png, drawn by app/tools/clipgen). Like a
// decoder, the clip player prepares a clip some time after being asked (it reads the files on its
// next update), and a clip that cannot be read never becomes prepared: the caller decides how long
// to wait.
//
//   player.SetClip({"voltvault", folder / "voltvault.json"});
//   player.Prepare();            // later: IsPrepared(), then Texture() and Play()
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/render/image_file.h"
#include "engine/ui/ui_texture.h"

namespace engine {

// A clip by name, and the file that describes it.
struct VideoClip {
    std::string name;
    std::filesystem::path file;  // the JSON description; the sheet is the same name with ".png"
};

// A clip read into memory: its frames and how fast they go.
struct ClipSheet {
    static constexpr int kMaxSide = 1024;
    static constexpr int kMaxFrames = 600;
    int width = 0, height = 0;  // of one frame, in pixels
    int frameCount = 0;
    float frameRate = 10.0f;  // frames a second
    bool loop = true;
    PixelImage sheet;  // frameCount frames, one under the other
};

// None, with `error` naming the file and the entry, when the description or the sheet cannot be
// used (missing, bad JSON, sizes out of range, a sheet that does not hold the frames it says).
std::optional<ClipSheet> LoadClipSheet(const VideoClip& clip, std::string& error);

// The engine's video player, as the interface's video view sees it.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual void SetClip(VideoClip clip) = 0;
    virtual const VideoClip& Clip() const = 0;
    virtual void Prepare() = 0;
    virtual bool IsPrepared() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // The picture of the current frame; none before the clip is prepared.
    virtual std::shared_ptr<UiTexture> Texture() const = 0;
};

// Plays clip sheets in real (unscaled) time, looping when the clip says so.
class ClipPlayer final : public Component, public VideoPlayer {
public:
    void SetClip(VideoClip clip) override;
    const VideoClip& Clip() const override { return clip_; }
    void Prepare() override;
    bool IsPrepared() const override { return sheet_.has_value(); }
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override { return playing_; }
    std::shared_ptr<UiTexture> Texture() const override { return texture_; }
    int FrameIndex() const { return frame_; }
    // Why the last preparation failed; empty when it did not.
    const std::string& PrepareError() const { return error_; }

protected:
    void Update() override;

private:
    void ShowFrame(int frame);

    VideoClip clip_;
    std::optional<ClipSheet> sheet_;
    std::shared_ptr<UiTexture> texture_;
    std::string error_;
    bool preparing_ = false;
    bool playing_ = false;
    double played_ = 0.0;  // seconds since Play
    int frame_ = -1;
};

}  // namespace engine
