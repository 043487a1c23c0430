/*
 * Converts between RIFF/WAVE bytes and audio clips. ReadWav loads a whole file and passes it to
 * DecodeWav, which walks the chunks, notes the format and the data where it finds them, and judges
 * them only after the walk, so their order does not matter. In the other direction EncodeWav16
 * builds the complete file in memory and WriteWav16 stores it. Errors travel back as text in the
 * result, not as exceptions or log lines, except that WriteWav16 logs its own.
 */
#include "engine/audio/wav_file.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian, so the bytes 34 12 (hex) read as 0x1234. These readers do not check the range;
// the caller must know the bytes are there.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before the shift, since shifting a promoted int by 24 could run into
    // its sign bit.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) { return std::memcmp(b.data() + at, tag, 4) == 0; }

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

WavReadResult DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name, const std::string& source) {
    WavReadResult result;
    auto fail = [&](const std::string& why) {
        result.error = source + ": " + why;
        return result;
    };
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return fail("not a RIFF/WAVE file");

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // Chunks follow the 12-byte header; each is padded to an even size.
    std::size_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas
        // body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) return fail("chunk \"" + std::string(reinterpret_cast<const char*>(bytes.data() + at), 4) + "\" runs past the end of the file");
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) return fail("format chunk is too short");
            format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            blockAlign = U16(bytes, body + 12);
            bits = U16(bytes, body + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format GUID's first two bytes.
            if (format == kFormatExtensible && size >= 26) format = U16(bytes, body + 24);
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks of other kinds are stepped over here as well. A body of 5 bytes moves on by 8 + 5
        // + 1 = 14. If the last chunk lacks its pad byte, the position lands one past the end and
        // the loop simply stops.
        at = body + size + (size & 1u);
    }
    if (!haveFormat) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    if (format != kFormatPcm) return fail("sample format " + std::to_string(format) + " (only PCM plays)");
    if (bits != 16) return fail(std::to_string(bits) + "-bit samples (only 16-bit play)");
    if (channels != 1 && channels != 2) return fail(std::to_string(channels) + " channels (only mono and stereo play)");
    // Having passed this, blockAlign is 2 or 4, so the remainder below never divides by zero.
    if (blockAlign != channels * 2) return fail("block size " + std::to_string(blockAlign) + " does not match the channels");
    if (data.size() % blockAlign != 0) return fail("the data is not a whole number of frames");

    std::vector<float> samples(data.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The signed cast restores negative values: 0xFFFF is -1, not 65535. Dividing by 32768
        // maps -32768 to exactly -1, and 32767 to just under 1.
        samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(data, i * 2))) / 32768.0f;
    }
    std::string why;
    result.clip = AudioClip::Make(name, static_cast<int>(rate), channels, std::move(samples), &why);
    // The clip itself may refuse the values, and its reason then becomes the error.
    if (!result.clip) return fail(why);
    return result;
}

// A file that does not exist is flagged apart from one that cannot be read or decoded, so callers
// can treat the two differently.
WavReadResult ReadWav(const std::filesystem::path& file, const std::string& name) {
    const FileRead read = ReadWholeFile(file);
    if (read.status != FileReadStatus::Ok) {
        WavReadResult result;
        result.missing = read.status == FileReadStatus::Missing;
        result.error = result.missing ? file.string() + ": not found" : read.error;
        return result;
    }
    const std::vector<std::uint8_t> bytes(read.contents.begin(), read.contents.end());
    return DecodeWav(bytes, name, file.string());
}

std::vector<std::uint8_t> EncodeWav16(int sampleRate, int channels, std::span<const std::int16_t> samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // Counts what follows the first 8 bytes: 4 for the WAVE tag, 24 for the format chunk and 8 for
    // the data header, then the samples.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, such as 44100 * 2 * 2 = 176400 for stereo.
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWav16(const std::filesystem::path& file, int sampleRate, int channels, std::span<const std::int16_t> samples) {
    const std::vector<std::uint8_t> bytes = EncodeWav16(sampleRate, channels, samples);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes, so a write that fails late shows in the stream state only after this. A
    // failed open sets the same state, and one test covers both.
    out.close();
    if (!out) {
        Log::Error(file.string() + ": cannot be written");
        return false;
    }
    return true;
}

std::int16_t ToPcm16(float sample) {
    if (std::isnan(sample)) return 0;
    // The same scale as decoding, so every 16-bit value survives a round trip.
    const double scaled = std::round(static_cast<double>(sample) * 32768.0);
    // Limited before the cast, because converting an out-of-range double to an integer is
    // undefined. 1.0 scales to 32768 and ends as 32767.
    if (scaled >= 32767.0) return 32767;
    if (scaled <= -32768.0) return -32768;
    return static_cast<std::int16_t>(scaled);
}

}  // namespace engine
