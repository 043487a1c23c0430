/*
 * Plays a clip stored as one PNG with its frames stacked vertically, described by a JSON file of
 * the same name. Prepare() only notes a request; the next Update() loads the sheet through
 * LoadClipSheet(), makes the texture and shows frame 0. Play() does nothing until that has
 * succeeded. From then on each Update() turns the time played into a frame number, and ShowFrame()
 * copies that frame into the texture.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/frame_time.h"
#include "engine/core/log.h"
#include "engine/platform/json_file.h"
#include "engine/ui/video_player.h"

namespace engine {
namespace {

// The value is range-checked at 64 bits before it is narrowed, so a number too big for an int is
// refused, not wrapped. On failure `out` is untouched and `why` holds the reason. A value written
// as 30.0 is a float to the parser and is refused too.
bool ReadInt(const nlohmann::json& doc, const char* key, int low, int high, int& out, std::string& why) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) {
        why = std::string(key) + " must be a whole number";
        return false;
    }
    const auto value = it->get<std::int64_t>();
    if (value < low || value > high) {
        why = std::string(key) + " must be from " + std::to_string(low) + " to " + std::to_string(high) + ", not " + JsonExcerpt(*it);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::optional<ClipSheet> LoadClipSheet(const VideoClip& clip, std::string& error) {
    const std::string where = clip.file.string();
    JsonFileRead read = ReadJsonFile(clip.file);
    if (read.status == FileReadStatus::Missing) {
        error = where + ": no such clip";
        return std::nullopt;
    }
    if (!read.Ok() || !read.value->is_object()) {
        error = where + ": " + (read.Ok() ? std::string("should hold a JSON object") : read.error);
        return std::nullopt;
    }
    const nlohmann::json& doc = *read.value;
    ClipSheet out;
    std::string why;
    if (!ReadInt(doc, "width", 1, ClipSheet::kMaxSide, out.width, why) || !ReadInt(doc, "height", 1, ClipSheet::kMaxSide, out.height, why) ||
        !ReadInt(doc, "frameCount", 1, ClipSheet::kMaxFrames, out.frameCount, why)) {
        error = where + ": " + why;
        return std::nullopt;
    }
    // The rate and the loop flag are optional: when absent, the defaults of ClipSheet stay, but a
    // value of the wrong kind fails the whole load.
    if (const auto rate = doc.find("frameRate"); rate != doc.end()) {
        if (!rate->is_number() || !(rate->get<double>() > 0.0 && rate->get<double>() <= 120.0)) {
            error = where + ": frameRate must be a number above 0 and at most 120, not " + JsonExcerpt(*rate);
            return std::nullopt;
        }
        out.frameRate = rate->get<float>();
    }
    if (const auto loop = doc.find("loop"); loop != doc.end()) {
        if (!loop->is_boolean()) {
            error = where + ": loop must be true or false";
            return std::nullopt;
        }
        out.loop = loop->get<bool>();
    }
    std::filesystem::path sheetFile = clip.file;
    sheetFile.replace_extension(".png");
    std::optional<PixelImage> sheet = ReadImage(sheetFile);
    if (!sheet) {
        error = sheetFile.string() + ": the clip's sheet cannot be read";
        return std::nullopt;
    }
    // Ten frames of 64x32 need a sheet of exactly 64x320. ShowFrame() relies on this match, as it
    // computes offsets into the sheet without checking them.
    if (sheet->width != out.width || sheet->height != out.height * out.frameCount) {
        error = sheetFile.string() + ": the sheet is " + std::to_string(sheet->width) + "x" + std::to_string(sheet->height) + ", not " +
                std::to_string(out.frameCount) + " frames of " + std::to_string(out.width) + "x" + std::to_string(out.height);
        return std::nullopt;
    }
    out.sheet = std::move(*sheet);
    return out;
}

void ClipPlayer::SetClip(VideoClip clip) {
    // Everything belonging to the old clip is dropped, a pending request included, so Prepare()
    // has to be called again before Play() can work.
    Stop();
    clip_ = std::move(clip);
    sheet_.reset();
    texture_.reset();
    error_.clear();
    preparing_ = false;
}

void ClipPlayer::Prepare() {
    // A sheet already loaded is kept; after a failed load there is none, so another call tries
    // again.
    if (!sheet_) preparing_ = true;
}

void ClipPlayer::Play() {
    if (!sheet_) return;
    playing_ = true;
    played_ = 0.0;
    ShowFrame(0);
}

void ClipPlayer::Stop() { playing_ = false; }

void ClipPlayer::Update() {
    if (preparing_) {
        // Read on the update after the request, as a decoder answers later than the call.
        preparing_ = false;
        std::string error;
        sheet_ = LoadClipSheet(clip_, error);
        if (sheet_) {
            texture_ = std::make_shared<UiTexture>(sheet_->width, sheet_->height, UiTexture::Format::Rgba8);
            // No frame has this number, so the copy below is not skipped when an earlier clip also
            // ended on frame 0.
            frame_ = -1;
            ShowFrame(0);
        } else {
            error_ = error;
            Log::Error("clip " + clip_.name + " cannot be prepared: " + error);
        }
    }
    if (!playing_ || !sheet_) return;
    played_ += Time().unscaledDeltaTime;
    // Half a second at 24 frames per second gives step 12. With 10 frames, a looping clip shows
    // frame 2, while one that does not loop holds frame 9 and stops.
    const auto step = static_cast<long long>(std::floor(played_ * sheet_->frameRate));
    if (!sheet_->loop && step >= sheet_->frameCount) {
        ShowFrame(sheet_->frameCount - 1);
        playing_ = false;
        return;
    }
    ShowFrame(static_cast<int>(step % sheet_->frameCount));
}

void ClipPlayer::ShowFrame(int frame) {
    if (!sheet_ || !texture_ || frame == frame_) return;
    frame_ = frame;
    const std::size_t bytes = static_cast<std::size_t>(sheet_->width) * sheet_->height * 4;
    std::vector<std::uint8_t>& pixels = texture_->MutablePixels();
    pixels.resize(bytes);
    // Frames lie one after another in the sheet's rows, so a frame is one unbroken block: at 64x32
    // with 4 bytes a pixel it takes 8192 bytes, and frame 2 starts at byte 16384.
    std::memcpy(pixels.data(), sheet_->sheet.rgba.data() + bytes * static_cast<std::size_t>(frame), bytes);
}

}  // namespace engine
