#pragma once
// The framework's cipher for its saves: AES-256-CBC with PKCS#7 padding, key and IV derived from a
// pass and a salt with PBKDF2-HMAC-SHA1 (1000 rounds, one 48-byte stream: 32 bytes of key, then 16
// of IV), texts as their UTF-8 bytes, ciphertext as standard Base64 with padding. The IV is fixed
// per instance, so equal texts give equal ciphertexts: the enciphered preference keys rely on it.
// Saves written by any build can be read only with the same pass, salt and forms.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VedazEvarav {

class Enc {
public:
    static constexpr int kIterations = 1000;
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kIvSize = 16;

    Enc(std::string_view pass, std::string_view salt);

    // Base64 of the enciphered UTF-8 bytes of `source`.
    std::string EncryptString(std::string_view source) const;
    // The text back; none when `source` is not Base64, does not decipher to valid padding, or the
    // bytes are not UTF-8 (a corrupted or foreign entry, which callers treat as absent).
    std::optional<std::string> DecryptString(std::string_view source) const;

    const std::array<std::uint8_t, kKeySize>& Key() const { return key_; }
    const std::array<std::uint8_t, kIvSize>& Iv() const { return iv_; }

private:
    std::array<std::uint8_t, kKeySize> key_{};
    std::array<std::uint8_t, kIvSize> iv_{};
};

}  // namespace VedazEvarav
