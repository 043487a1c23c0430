#pragma once
// A JSON file from outside the program (a save, a cache, a content file), read whole and parsed
// with ParseJson (engine/core/json_read.h): never throws, refuses files past `maxBytes`, nesting
// past kMaxJsonDepth and numbers past a double, and says where keys were given twice.
//
//   engine::JsonFileRead read = engine::ReadJsonFile(file);
//   if (read.status == engine::FileReadStatus::Missing) return;       // first run
//   if (!read.Ok()) return MoveAsideAndStartEmpty(read.error);        // names the file
#include <cstdint>
#include <filesystem>

#include "engine/core/json_read.h"
#include "engine/platform/atomic_file.h"

namespace engine {

// Saves and settings are small; anything this big is not one of ours.
inline constexpr std::uintmax_t kMaxJsonFileBytes = 4u << 20;

struct JsonFileRead : JsonRead {
    FileReadStatus status = FileReadStatus::Missing;  // Ok when the bytes were read (they may still be bad JSON)
};

// `error` says why the file is unusable: a failed read names the file ("cannot read <file>: ...",
// "<file> is not a regular file"), a bad text does not ("not valid JSON: ...").
JsonFileRead ReadJsonFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxJsonFileBytes);

}  // namespace engine
