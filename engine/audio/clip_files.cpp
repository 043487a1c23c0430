/*
 * Turns a bare sound name into a path under the sounds folder and hands it to the WAV reader,
 * whose result is mapped onto one of three statuses.
 */
#include "engine/audio/clip_files.h"

#include "engine/audio/wav_file.h"
#include "engine/platform/resources.h"

namespace engine {

ClipLoad LoadContentClip(std::string_view name) {
    ClipLoad load;
    // The length 3 is explicit because the set holds a NUL, where a plain C string would end.
    if (name.empty() || name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos || name.find("..") != std::string_view::npos) {
        load.status = ClipLoad::Status::Invalid;
        load.error = "sound name \"" + std::string(name) + "\" is not a plain file name";
        return load;
    }
    const std::string relative = std::string(kSoundFolder) + "/" + std::string(name) + ".wav";
    WavReadResult read = ReadWav(Resources::ContentPath(relative), std::string(name));
    if (read.clip) {
        load.status = ClipLoad::Status::Loaded;
        load.clip = std::move(read.clip);
    } else {
        load.status = read.missing ? ClipLoad::Status::Missing : ClipLoad::Status::Invalid;
        load.error = std::move(read.error);
    }
    return load;
}

}  // namespace engine
