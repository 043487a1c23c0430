#pragma once
// Save-file helpers. A save is replaced, never rewritten in place: the new contents go to a
// temporary file in the same folder, which is flushed to the disk and renamed over the old file,
// and the folder is flushed too. A crash or power loss at any moment leaves the old file or the
// new one, never a mix or a truncated file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `path` with `contents`. False on failure, with the reason in `error` when given; the old
// file is then untouched and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* error = nullptr);

enum class FileReadStatus { Ok, Missing, Failed };

struct FileRead {
    FileReadStatus status = FileReadStatus::Missing;
    std::string contents;
    // Why the read failed (status Failed).
    std::string error;
};

// The whole file as bytes. A missing file is not an error (first run); anything else that stops
// the read (a folder in its place, no permission, an I/O error, more than `maxBytes`) is.
FileRead ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes = UINTMAX_MAX);

// Moves an unusable file out of the way as `<name>.broken-<n>`, n the first free number from 1,
// so it can be looked at later and the next save does not overwrite it. The new path, or none
// with the reason in `error`.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
