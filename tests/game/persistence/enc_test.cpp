// The cipher against values computed once with OpenSSL, an independent implementation:
//   openssl enc -aes-256-cbc -pbkdf2 -md sha1 -iter 1000 -S <hex of salt> -pass pass:<pass> -P
// prints the key and IV, and
//   printf '%s' TEXT | openssl enc -aes-256-cbc -K <key> -iv <iv> -base64 -A
// the ciphertext. `openssl enc` takes at most 8 bytes of salt, so the longer salt's stream comes
//   openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:<pass> -kdfopt salt:<salt> -kdfopt iter:1000 PBKDF2
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/persistence/enc.h"

namespace {

using VedazEvarav::Enc;

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& bytes) {
    std::string text;
    char pair[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

TEST(Enc, KeyIvAndCiphertextsMatchOpenSsl) {
    const Enc enc("correct horse battery", "8bytesal");
    EXPECT_EQ(Hex(enc.Key()), "2E3524AEBA9C83E957C32B35B154D38880795250BA952C02D6B0C3D96285644C");
    EXPECT_EQ(Hex(enc.Iv()), "B27A0B0DBDE1AF6F696719B2FE5E581C");

    struct Case {
        const char* plain;
        const char* base64;
    };
    const Case cases[] = {
        {"", "fftK+r4GslOZiBW/WeCPmg=="},
        {"Wattway", "IjF9MnasnoqLlrFW0WWBHw=="},
        {R"({"groupType":1,"skinId":3})", "slzmk+DEEj27R4Kzik8F5YtFFfH5u3NK6NCGgDlg6sU="},
        {"電源プラグ ⚡ Ünïcödé", "CQXqg3r3L1B9g6gRSwAhkIeNYxX2tsSmhYpMEmUYU6I="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(enc.EncryptString(c.plain), c.base64);
        EXPECT_EQ(enc.DecryptString(c.base64), std::optional<std::string>(c.plain));
    }
}

TEST(Enc, TheKeyAndIvAreOneStreamOverALongSalt) {
    const Enc enc("ZZtestPass24charsAlnum99", "ZZtestSalt24charsAlnum77");
    EXPECT_EQ(Hex(enc.Key()) + Hex(enc.Iv()),
              "8EEFBC45A7F2507F00A7B0D32BA9453CC711D9B7F2A8F25D0EC772A675E67354ACDCCCFD2096CB770775E0BBA56D6002");
    EXPECT_EQ(enc.EncryptString("Vibration"), "JFr2mCb9UM7eCoAB341Dbw==");
    EXPECT_EQ(enc.EncryptString(std::string(100, 'x')),
              "84tx4cfdZCiXC1Baldv4hhQGxPIXwT4RK0wLb2gYIowD6d8FRMW33UwdrHMiy8c6CKG8opGLm3sZklLcx4VbLa1rYNOoM5zpfG/"
              "iuSQBpnRl9uWgNA9jZ8tw4i/lRtEHO/8Plj1N7eN4/ISkg3Qy7g==");
}

TEST(Enc, DamagedOrForeignTextsDoNotDecipher) {
    const Enc enc("correct horse battery", "8bytesal");
    const Enc other("another pass", "8bytesal");
    struct Case {
        const char* label;
        std::string text;
    };
    const Case cases[] = {
        {"not base64", "!!not base64!!"},
        {"no padding", "IjF9MnasnoqLlrFW0WWBHw"},
        {"truncated block", "IjF9MnasnoqLlrFW0WWB"},
        {"empty", ""},
        {"another key: bad PKCS#7 padding", other.EncryptString("Wattway")},
        {"deciphers to bytes that are not UTF-8", enc.EncryptString("\xC3\x28 broken")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enc.DecryptString(c.text), std::nullopt) << c.label;
    }
}

}  // namespace
