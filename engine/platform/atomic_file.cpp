/*
 * Writes, reads and sets aside whole files. A write takes effect at the rename, so the order of
 * write, sync, close, rename and folder sync must stay: renaming before the sync could put a name
 * on contents that are not yet on the disk. Reading tells a missing file from a failed one and
 * keeps to a byte limit. The two functions that rename call NoteSavesChanged once the rename has
 * succeeded.
 */
#include "engine/platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/platform/persistent_saves.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// The result is false in each case, so a failing caller can report and return in one statement; a
// null error drops the text.
bool SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    // write may take fewer bytes than it was given, so the rest is offered again: of 10 bytes with
    // 4 taken, the next call gets 6.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); the rename is
// still atomic there, so that is not a failure.
bool SyncFolder(const fs::path& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SetError(error, Reason("cannot open folder " + folder.string(), errno));
    int rc = ::fsync(fd);
    // Kept before close, which may change errno.
    int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL && err != EROFS) return SetError(error, Reason("cannot sync folder " + folder.string(), err));
    return true;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view contents, std::string* error) {
    fs::path folder = path.parent_path();
    // A bare file name has no parent, and an empty path cannot be opened.
    if (folder.empty()) folder = ".";
    fs::path temp = path;
    temp += ".tmp";

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return SetError(error, Reason("cannot create " + temp.string(), errno));
    auto abandon = [&](const std::string& what) {
        // Read before close and unlink, which may overwrite it.
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return SetError(error, Reason(what, err));
    };
    if (!WriteAll(fd, contents)) return abandon("cannot write " + temp.string());
    if (::fsync(fd) != 0) return abandon("cannot sync " + temp.string());
    int rc = ::close(fd);
    // Cleared whatever close returned, so that abandon does not close the descriptor a second
    // time.
    fd = -1;
    if (rc != 0) return abandon("cannot close " + temp.string());
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot rename " + temp.string() + " to " + path.string());
    NoteSavesChanged();
    return SyncFolder(folder, error);
}

FileRead ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
    FileRead result;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // A fresh FileRead already says Missing. This test comes before the one on ec because a
    // missing file may set ec too.
    if (status.type() == fs::file_type::not_found) return result;
    if (ec) {
        result.status = FileReadStatus::Failed;
        result.error = "cannot look at " + path.string() + ": " + ec.message();
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.status = FileReadStatus::Failed;
        result.error = path.string() + " is not a regular file";
        return result;
    }
    const auto tooLarge = [&] {
        result.status = FileReadStatus::Failed;
        result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    };
    const std::uintmax_t size = fs::file_size(path, ec);
    // Refuses early from the size seen; when the size cannot be had, the loop below still applies
    // the limit.
    if (!ec && size > maxBytes) return tooLarge();
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    // The size may change while it is read; the limit holds for what is read, not what was seen.
    char buffer[64 * 1024];
    // The last read ends the stream but gcount still counts its bytes: 70000 bytes come as 65536
    // and then 4464.
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxBytes) return tooLarge();
    }
    // A stream that did not open skips the loop without reaching eof, so it is caught here too.
    if (in.bad() || (!in.eof())) {
        result.status = FileReadStatus::Failed;
        result.error = Reason("cannot read " + path.string(), errno);
        return result;
    }
    result.status = FileReadStatus::Ok;
    result.contents = std::move(bytes);
    return result;
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string* error) {
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = path;
        aside += ".broken-" + std::to_string(n);
        std::error_code ec;
        // Looks at the name itself and not at a link's target, so a dangling link counts as taken
        // and is not replaced.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (ec) {
            SetError(error, "cannot move " + path.string() + " to " + aside.string() + ": " + ec.message());
            return std::nullopt;
        }
        NoteSavesChanged();
        return aside;
    }
    SetError(error, "too many broken copies of " + path.string());
    return std::nullopt;
}

}  // namespace engine
