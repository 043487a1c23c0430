/*
 * Turns a seed text into a damaged one, drawing each choice from a single generator, so a result
 * depends on the seed and on the order of the draws. Mutate picks one of two paths for a whole
 * input: broad damage through MutateOnce, or edge numbers alone through SetNumberLeaf. Both edit
 * the text in place, round after round, so a later round works on what earlier ones left.
 */
#include "fuzz/mutator.h"

#include <array>
#include <string_view>

#include "engine/core/json_read.h"

namespace fuzz {
namespace {

constexpr std::array<char, 16> kBytes = {'\0', '\xff', '\x80', '\xc0', '"', '[', ']', '{', '}', ',', ':', '\\', '-', 'e', '9', '.'};

// The first ten entries must stay plain numbers: MutateOnce draws from those ten when it writes
// over a number, and from the whole list when it inserts.
const std::vector<std::string>& Tokens() {
    static const std::vector<std::string> tokens = {
        "1e400", "-1e400", "3.4e38", "-3.4e38", "1e39", "2147483647", "2147483648", "-2147483649", "9223372036854775808",
        "18446744073709551616", "0", "-0", "0.0", "1e-400", "null", "true", "false", "[]", "{}", "\"\"", "\"\\u0000\"", "\"\\ud800\"",
        "\xff", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "NaN", "Infinity", "\"NaN\"", "\"-Infinity\"", "{\"int\": 1}",
        "{\"float\": 1e38}", "{\"string\": \"\xff\"}", std::string(80, '[') + std::string(80, ']'), "\"frame\": 1000000000000",
    };
    return tokens;
}

// Every number in `value`, depth first.
void NumberLeaves(nlohmann::json& value, std::vector<nlohmann::json*>& out) {
    // The pointers aim into the tree itself, so they hold only while nothing is added to it or
    // removed from it.
    if (value.is_number()) out.push_back(&value);
    if (value.is_structured()) {
        for (auto& item : value) NumberLeaves(item, out);
    }
}

}  // namespace

// Parses the text, sets one number in it and writes the whole tree back with dump(), so spacing
// and repeated keys are lost. Text that does not parse or holds no number is left as it was.
void Mutator::SetNumberLeaf(std::string& text) {
    static constexpr double kEdges[] = {-500, 500, -720, 720, 100, 99.999, 1e-30, 0, -0.0, 1000, -1000, 1e6, 32, 33, -1, 2147483647};
    engine::JsonRead read = engine::ParseJson(text);
    if (!read.Ok()) return;
    std::vector<nlohmann::json*> leaves;
    NumberLeaves(*read.value, leaves);
    if (leaves.empty()) return;
    const double edge = kEdges[Below(std::size(kEdges))];
    nlohmann::json& leaf = *leaves[Below(leaves.size())];
    // A whole edge is stored as an integer, so 500 is written as 500 and not 500.0; just 99.999
    // and 1e-30 stay doubles.
    if (edge == static_cast<double>(static_cast<long long>(edge))) leaf = static_cast<long long>(edge);
    else leaf = edge;
    text = read.value->dump();
}

std::string Mutator::Mutate(const std::string& input, const std::vector<std::string>& corpus) {
    std::string text = input;
    const std::size_t rounds = 1 + Below(4);
    // A third of the inputs stay valid JSON with edge numbers, so they reach what runs after a load.
    const bool numbersOnly = Below(3) == 0;
    for (std::size_t i = 0; i < rounds; ++i) {
        if (numbersOnly) {
            SetNumberLeaf(text);
        } else {
            MutateOnce(text, corpus);
        }
    }
    // The cap is applied once, after the rounds, so the text may pass it in between, and the cut
    // can fall inside a value.
    if (text.size() > kMaxBytes) text.resize(kMaxBytes);
    return text;
}

void Mutator::MutateOnce(std::string& text, const std::vector<std::string>& corpus) {
    // May equal text.size(), which insert, find and substr accept as the end of the text.
    const std::size_t at = Below(text.size() + 1);
    switch (Below(11)) {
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
                // In [12.5, 3] with at = 0 the run 12.5 is replaced, which gives [1e400, 3] for
                // the first token.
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
        case 9:
        case 10:  // a number of a valid text set to an edge of what loaders allow, so it gets past them
            SetNumberLeaf(text);
            break;
        case 8:  // the same key again
            if (const std::size_t quote = text.find("\": ", at); quote != std::string::npos) {
                const std::size_t open = text.rfind('"', quote - 1);
                const std::size_t end = text.find_first_of(",}", quote);
                // For {"a": 1} with at = 0, open is 1 and end is 7, so the text becomes {"a": 1,
                // "a": 1}.
                if (open != std::string::npos && end != std::string::npos) text.insert(end, ", " + text.substr(open, end - open));
            }
            break;
    }
}

}  // namespace fuzz
