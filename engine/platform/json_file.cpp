/*
 * Chains ReadWholeFile and ParseJson into one result that keeps how the read went apart from what
 * the text held.
 */
#include "engine/platform/json_file.h"

namespace engine {

JsonFileRead ReadJsonFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    JsonFileRead result;
    FileRead read = ReadWholeFile(file, maxBytes);
    result.status = read.status;
    if (read.status == FileReadStatus::Missing) {
        result.error = ValidUtf8(file.string()) + ": no such file";
        return result;
    }
    if (read.status == FileReadStatus::Failed) {
        result.error = ValidUtf8(read.error);
        return result;
    }
    // A bad text leaves `status` as the read set it; only the empty value and `error` tell of it.
    JsonRead parsed = ParseJson(read.contents);
    result.value = std::move(parsed.value);
    result.duplicateKeys = std::move(parsed.duplicateKeys);
    if (!result.value) result.error = std::move(parsed.error);
    return result;
}

}  // namespace engine
