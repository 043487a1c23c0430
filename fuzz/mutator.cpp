#include "fuzz/mutator.h"

#include <array>
#include <string_view>

namespace fuzz {
namespace {

constexpr std::array<char, 16> kBytes = {'\0', '\xff', '\x80', '\xc0', '"', '[', ']', '{', '}', ',', ':', '\\', '-', 'e', '9', '.'};

const std::vector<std::string>& Tokens() {
    static const std::vector<std::string> tokens = {
        "1e400", "-1e400", "3.4e38", "-3.4e38", "1e39", "2147483647", "2147483648", "-2147483649", "9223372036854775808",
        "18446744073709551616", "0", "-0", "0.0", "1e-400", "null", "true", "false", "[]", "{}", "\"\"", "\"\\u0000\"", "\"\\ud800\"",
        "\xff", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "NaN", "Infinity", "\"NaN\"", "\"-Infinity\"", "{\"int\": 1}",
        "{\"float\": 1e38}", "{\"string\": \"\xff\"}", std::string(80, '[') + std::string(80, ']'), "\"frame\": 1000000000000",
    };
    return tokens;
}

}  // namespace

std::string Mutator::Mutate(const std::string& input, const std::vector<std::string>& corpus) {
    std::string text = input;
    const std::size_t rounds = 1 + Below(4);
    for (std::size_t i = 0; i < rounds; ++i) MutateOnce(text, corpus);
    if (text.size() > kMaxBytes) text.resize(kMaxBytes);
    return text;
}

void Mutator::MutateOnce(std::string& text, const std::vector<std::string>& corpus) {
    const std::size_t at = Below(text.size() + 1);
    switch (Below(9)) {
        case 0:  // flip a bit
            if (!text.empty()) text[Below(text.size())] ^= static_cast<char>(1u << Below(8));
            break;
        case 1:  // a byte that matters to a parser
            if (!text.empty()) text[Below(text.size())] = kBytes[Below(kBytes.size())];
            break;
        case 2:  // cut a range
            if (at < text.size()) text.erase(at, 1 + Below(std::min<std::size_t>(64, text.size() - at)));
            break;
        case 3: {  // copy a range elsewhere
            if (text.empty()) break;
            const std::size_t from = Below(text.size());
            const std::string piece = text.substr(from, 1 + Below(std::min<std::size_t>(256, text.size() - from)));
            text.insert(Below(text.size() + 1), piece);
            break;
        }
        case 4:
        case 5:  // a token, inserted or over a number
            if (Below(2) == 0) {
                text.insert(at, Tokens()[Below(Tokens().size())]);
            } else {
                const std::size_t digit = text.find_first_of("0123456789", at);
                if (digit == std::string::npos) break;
                const std::size_t end = text.find_first_not_of("0123456789.eE+-", digit);
                text.replace(digit, (end == std::string::npos ? text.size() : end) - digit, Tokens()[Below(10)]);
            }
            break;
        case 6: {  // splice with another seed
            if (corpus.empty()) break;
            const std::string& other = corpus[Below(corpus.size())];
            text = text.substr(0, at) + other.substr(Below(other.size() + 1));
            break;
        }
        case 7:  // nest a value very deep, now and then
            if (Below(8) == 0) text.insert(at, std::string(70000, '[') + std::string(70000, ']'));
            break;
        case 8:  // the same key again
            if (const std::size_t quote = text.find("\": ", at); quote != std::string::npos) {
                const std::size_t open = text.rfind('"', quote - 1);
                const std::size_t end = text.find_first_of(",}", quote);
                if (open != std::string::npos && end != std::string::npos) text.insert(end, ", " + text.substr(open, end - open));
            }
            break;
    }
}

}  // namespace fuzz
