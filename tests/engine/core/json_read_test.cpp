// The one reader of outside JSON: whatever the text holds it returns a value or a short error in
// valid UTF-8, never throws, and refuses what would overflow the stack later.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/json_read.h"

#include "tests/support/nested_json.h"

namespace {

using wattway_test::Nested;

// Nests objects under the same key: two levels give {"a": {"a": 1}}.
std::string DeepObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\": ";
    return text + "1" + std::string(static_cast<std::size_t>(levels), '}');
}

TEST(JsonRead, BadTextGivesAShortValidError) {
    // Each text must fail, and its message must contain the given part.
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // part of the error
    };
    // The nesting cases lie on both sides of mere excess: 65 is the first depth refused, while
    // 100000 would exhaust the stack of a reader that recursed without a limit. The expected paths
    // show where the depth was exceeded, by index for lists and by key for objects.
    const Case cases[] = {
        {"a number past a double", R"({"RopeLength": 1e400})", "not valid JSON: number overflow parsing '1e400'"},
        {"a number past a double in a list", "[1, -1e999]", "number overflow"},
        {"cut short", R"({"a": [1, 2)", "not valid JSON: parse error"},
        {"a byte that is not UTF-8", "{\"a\": \"\xff\"}", "not valid JSON"},
        {"one level too deep", Nested(65), "nested deeper than 64 levels at [0][0]"},
        {"far too deep", Nested(100000), "nested deeper than 64 levels"},
        {"deep objects", DeepObjects(100), "nested deeper than 64 levels at a.a.a"},
        {"nothing", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::JsonRead read = engine::ParseJson(c.text);
        EXPECT_FALSE(read.Ok());
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // ValidUtf8 leaves valid text as it is, so equality proves the message valid even when the
        // input held a stray byte.
        EXPECT_EQ(engine::ValidUtf8(read.error), read.error);
        // The bound matters for the deep cases, whose full path would grow with the input.
        EXPECT_LT(read.error.size(), 300u);
        // The JSON library opens its messages with this tag, which must not reach the reader of
        // the error.
        EXPECT_EQ(read.error.find("[json.exception"), std::string::npos) << read.error;
    }
}

TEST(JsonRead, SixtyFourLevelsAndLargeNumbersOfAFloatAreFine) {
    // The limit is inclusive: 64 levels pass and 65 do not.
    const engine::JsonRead deep = engine::ParseJson(Nested(64));
    ASSERT_TRUE(deep.Ok()) << deep.error;
    // Values near the top of float and double, then the lowest signed and the highest unsigned
    // 64-bit integer. None of them counts as an overflow.
    const engine::JsonRead big = engine::ParseJson("[3.4e38, 1e308, -9223372036854775808, 18446744073709551615]");
    ASSERT_TRUE(big.Ok()) << big.error;
    EXPECT_EQ(big.value->size(), 4u);
}

TEST(JsonRead, KeysGivenTwiceAreNamedAndTheLastIsKept) {
    const engine::JsonRead read = engine::ParseJson(R"({"a": 1, "list": [0, {"x": 1}, {"x": 2, "x": 3}], "o": {"k": {}, "k": 5}, "a": 2})");
    ASSERT_TRUE(read.Ok()) << read.error;
    // Paths come in the order in which the repeats are met, so "a" is last although its first use
    // opens the text. A repeat is reported even when the two values differ in type, as with "o.k".
    EXPECT_EQ(read.duplicateKeys, (std::vector<std::string>{"list[2].x", "o.k", "a"}));
    EXPECT_EQ((*read.value)["a"], 2);
    EXPECT_EQ((*read.value)["list"][2]["x"], 3);
    EXPECT_EQ((*read.value)["o"]["k"], 5);
    // The same key in different objects is no duplicate.
    EXPECT_TRUE(engine::ParseJson(R"([{"x": 1}, {"x": 2}, {"y": {"x": 3}}])").duplicateKeys.empty());
}

TEST(JsonRead, ExcerptsAreShortValidAndReadOnlyWhatTheyShow) {
    nlohmann::json huge = nlohmann::json::array();
    // Written out in full this would be over ten million characters, so an excerpt has to stop
    // early instead of cutting down a finished text.
    for (int i = 0; i < 200000; ++i) huge.push_back({{"k", std::string(50, 'x')}});
    const std::string quoted = engine::JsonExcerpt(huge);
    // The bound includes the three dots that mark a cut.
    EXPECT_LE(quoted.size(), 63u);
    EXPECT_EQ(quoted.rfind("[{\"k\": \"xxx", 0), 0u) << quoted;
    EXPECT_EQ(quoted.substr(quoted.size() - 3), "...");

    EXPECT_EQ(engine::JsonExcerpt(nlohmann::json{{"a", 1}}), "{\"a\": 1}");
    // One bad byte becomes one replacement character, U+FFFD, which takes three bytes in UTF-8.
    EXPECT_EQ(engine::JsonExcerpt(nlohmann::json("\xff")), "\"\xEF\xBF\xBD\"");
    EXPECT_EQ(engine::Excerpt("abc\xff\xfe"), "abc\xEF\xBF\xBD\xEF\xBF\xBD");
    // A cut never splits a character: five bytes leave the two-byte e-acute whole or out.
    EXPECT_EQ(engine::Excerpt("abcd\xC3\xA9xyz", 5), "abcd...");
    // Three letters and the two-byte character fill the five bytes exactly, so it stays whole.
    EXPECT_EQ(engine::Excerpt("abc\xC3\xA9xyz", 5), "abc\xC3\xA9...");
    // Overlong forms and surrogates are not UTF-8 either.
    std::string fiveReplaced;
    for (int i = 0; i < 5; ++i) fiveReplaced += "\xEF\xBF\xBD";
    // The input is an overlong form of two bytes and a surrogate of three. Each byte is replaced
    // on its own, which makes five.
    EXPECT_EQ(engine::ValidUtf8("\xC0\xAF\xED\xA0\x80"), fiveReplaced);
}

}  // namespace
