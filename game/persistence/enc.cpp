/*
 * Turns text into Base64 of its AES-256-CBC cipher and back. The constructor derives key and IV
 * together from the pass and salt, and both stay fixed, so text written by one Enc reads back with
 * another made from the same pass and salt. Decryption checks each stage in turn (Base64, block
 * length, padding, UTF-8) and gives none at the first that fails.
 */
#include "game/persistence/enc.h"

#include <vector>

#include <mbedtls/base64.h>
#include <mbedtls/cipher.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

#include "engine/core/log.h"

namespace VedazEvarav {
namespace {

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Whole-buffer AES-256-CBC with PKCS#7 padding; none when the cipher refuses (bad padding or
// length on the way back).
std::optional<std::string> Crypt(mbedtls_operation_t operation, const std::array<std::uint8_t, Enc::kKeySize>& key,
                                 const std::array<std::uint8_t, Enc::kIvSize>& iv, std::string_view input) {
    mbedtls_cipher_context_t context;
    mbedtls_cipher_init(&context);
    // PKCS#7 adds 1 to 16 bytes, so one extra block is enough room: 5 bytes become 16, and 16
    // become 32. The string is cut to the written length at the end.
    std::string output(input.size() + Enc::kIvSize, '\0');
    std::size_t written = 0;
    // The padding mode and key can be set only after setup has chosen the cipher; the chain stops
    // at the first failure, and the context is freed either way.
    bool ok = mbedtls_cipher_setup(&context, mbedtls_cipher_info_from_type(MBEDTLS_CIPHER_AES_256_CBC)) == 0 &&
              mbedtls_cipher_set_padding_mode(&context, MBEDTLS_PADDING_PKCS7) == 0 &&
              mbedtls_cipher_setkey(&context, key.data(), static_cast<int>(key.size() * 8), operation) == 0;
    if (ok) {
        auto* out = reinterpret_cast<unsigned char*>(output.data());
        ok = mbedtls_cipher_crypt(&context, iv.data(), iv.size(), Bytes(input), input.size(), out, &written) == 0;
    }
    mbedtls_cipher_free(&context);
    if (!ok) return std::nullopt;
    output.resize(written);
    return output;
}

// Reads the lead byte for the number of continuation bytes, then rebuilds the code point six bits
// at a time. C3 A9 gives 3, then 3 * 64 + 41 = 0xE9, which passes; C0 80 gives 0, below the
// two-byte minimum of 0x80, and is refused. Empty text passes.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

Enc::Enc(std::string_view pass, std::string_view salt) {
    std::array<std::uint8_t, kKeySize + kIvSize> stream{};
    mbedtls_md_context_t md;
    mbedtls_md_init(&md);
    int rc = mbedtls_md_setup(&md, mbedtls_md_info_from_type(MBEDTLS_MD_SHA1), 1);
    if (rc == 0) {
        rc = mbedtls_pkcs5_pbkdf2_hmac(&md, Bytes(pass), pass.size(), Bytes(salt), salt.size(), kIterations,
                                       static_cast<std::uint32_t>(stream.size()), stream.data());
    }
    mbedtls_md_free(&md);
    // Only an allocation failure gets here; the zero key still enciphers, and the line says why
    // saves of this run may not read back.
    if (rc != 0) engine::Log::Error("Enc: key derivation failed (mbedTLS " + std::to_string(rc) + ")");
    // One derived stream is cut in two: the first kKeySize bytes are the key and the rest the IV.
    // Changing the order or either size would make existing saves unreadable.
    std::copy(stream.begin(), stream.begin() + kKeySize, key_.begin());
    std::copy(stream.begin() + kKeySize, stream.end(), iv_.begin());
}

// An empty result means failure: even empty text is padded to one 16-byte block and gives 24
// characters. The buffer has one more byte for the terminator that mbedTLS writes, 25 in that
// case, and is then cut back.
std::string Enc::EncryptString(std::string_view source) const {
    std::optional<std::string> cipher = Crypt(MBEDTLS_ENCRYPT, key_, iv_, source);
    if (!cipher) return {};
    std::string base64(4 * ((cipher->size() + 2) / 3) + 1, '\0');
    std::size_t written = 0;
    mbedtls_base64_encode(reinterpret_cast<unsigned char*>(base64.data()), base64.size(), &written, Bytes(*cipher),
                          cipher->size());
    base64.resize(written);
    return base64;
}

std::optional<std::string> Enc::DecryptString(std::string_view source) const {
    std::size_t needed = 0;
    // This first call has no output buffer and only measures, so its "buffer too small" result is
    // expected and just an invalid character is refused. Empty input gets past both calls and is
    // turned away by the empty check below.
    if (mbedtls_base64_decode(nullptr, 0, &needed, Bytes(source), source.size()) == MBEDTLS_ERR_BASE64_INVALID_CHARACTER)
        return std::nullopt;
    std::string bytes(needed, '\0');
    std::size_t written = 0;
    if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), &written, Bytes(source),
                              source.size()) != 0)
        return std::nullopt;
    bytes.resize(written);
    if (bytes.empty() || bytes.size() % kIvSize != 0) return std::nullopt;
    std::optional<std::string> text = Crypt(MBEDTLS_DECRYPT, key_, iv_, bytes);
    // A wrong key can by chance leave padding that looks valid, so the text must also be
    // well-formed UTF-8.
    if (!text || !IsUtf8(*text)) return std::nullopt;
    return text;
}

}  // namespace VedazEvarav
