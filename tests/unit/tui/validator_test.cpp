/*
 * Checks the validators of the input line: pictures, number ranges and character filters, plus the
 * number parser. There are two questions: IsValidInput asks whether a text may stand while it is
 * being typed, and may rewrite it, while IsValid asks whether it may be confirmed. Many cases pass
 * the first and fail the second. TypeInto plays the part of the input line, feeding one key at a
 * time.
 */
#include "tui/validator.h"

#include <gtest/gtest.h>

namespace {

using tui::PictureValidator;
using tui::RangeValidator;

// Typing the characters one by one, as the input line asks the validator after each key.
std::string TypeInto(const tui::Validator& validator, const std::string& keys) {
    std::string text;
    for (char c : keys) {
        // The validator works on a copy, since it may change the text. An accepted copy replaces
        // the text with its capitals; a refused one is dropped. For "a1b" that gives "A", then
        // "A1" refused, then "AB".
        std::string candidate = text + c;
        if (validator.IsValidInput(candidate, false)) {
            text = candidate;
        }
    }
    return text;
}

// An empty text may be confirmed, a half-filled one may not.
TEST(PictureValidator, TwoCapitalLettersAsTyped) {
    const PictureValidator id("&&");
    struct Case {
        const char* keys;
        const char* shown;
        bool confirmed;
    } cases[] = {
        {"ab", "AB", true},    {"Ab", "AB", true},  {"a1b", "AB", true}, {"1", "", true},
        {"a", "A", false},     {"abc", "AB", true}, {"", "", true},      {"a-", "A", false},
        {"\x84z", "Z", false},  // no accented letters in an identifier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string shown = TypeInto(id, c.keys);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(id.IsValid(shown), c.confirmed);
    }
    EXPECT_EQ(id.ErrorText(), "Input does not conform to picture:\r&&");
}

// A text that stops early is good input but not yet valid; one too long for the picture is
// neither. Literal letters match without regard to case, and '!' accepts the \x84 that '&'
// refuses.
TEST(PictureValidator, SymbolsAndLiterals) {
    struct Case {
        const char* picture;
        const char* text;
        bool input;  // may be typed (a prefix that fits)
        bool valid;  // may be confirmed
    } cases[] = {
        {"##-##", "12-3", true, false}, {"##-##", "12-34", true, true},
        {"##-##", "12x", false, false}, {"?#", "x1", true, true},
        {"?#", "1x", false, false},     {"@@", "+ ", true, true},
        {"!!", "\x84x", true, true},    {"ab", "AB", true, true},
        {"#", "12", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " / " + c.text);
        const PictureValidator validator(c.picture);
        // IsValidInput needs a text it can change; IsValid below gets the untouched one.
        std::string text = c.text;
        EXPECT_EQ(validator.IsValidInput(text, false), c.input);
        EXPECT_EQ(validator.IsValid(c.text), c.valid);
    }
    std::string upper = "ax";
    ASSERT_TRUE(PictureValidator("!!").IsValidInput(upper, false));
    EXPECT_EQ(upper, "AX");
}

TEST(PictureValidator, AutoFillAppendsLiteralsButNotOnDeletion) {
    const PictureValidator date("##.##.", true);
    std::string text = "12";
    ASSERT_TRUE(date.IsValidInput(text, false));
    EXPECT_EQ(text, "12.");
    text = "12";
    // The second argument turns filling off. Otherwise a deleted literal would come straight back
    // and the user could never delete past it.
    ASSERT_TRUE(date.IsValidInput(text, true));
    EXPECT_EQ(text, "12");
}

// While typing only the characters are judged, because "8" must be allowed on the way to "8192".
// Twenty nines are cut to the 32-bit maximum and still fall outside the range. Unlike a picture,
// an empty text cannot be confirmed.
TEST(RangeValidator, DigitsOnlyAndTheRangeOnConfirming) {
    const RangeValidator maxLen(8192, 999999999);
    struct Case {
        const char* text;
        bool input;
        bool valid;
    } cases[] = {
        {"0", true, false},          {"8191", true, false},
        {"8192", true, true},        {"999999999", true, true},
        {"1000000000", true, false}, {"", true, false},
        {"12a", false, false},       {"-5", false, false},
        {"00008192", true, true},    {"99999999999999999999", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(maxLen.IsValidInput(text, false), c.input);
        EXPECT_EQ(maxLen.IsValid(c.text), c.valid);
    }
    EXPECT_EQ(maxLen.ErrorText(), "Value not in the range 8192 to 999999999");
}

// The minus is accepted because the lower bound is negative; the range above, starting at 8192,
// refuses it. It must come first.
TEST(RangeValidator, NegativeRangeTakesALeadingMinus) {
    const RangeValidator range(-10, 10);
    std::string text = "-5";
    EXPECT_TRUE(range.IsValidInput(text, false));
    EXPECT_TRUE(range.IsValid("-5"));
    text = "5-";
    EXPECT_FALSE(range.IsValidInput(text, false));
    EXPECT_FALSE(range.IsValid("-11"));
}

// Numbers too large are cut to the nearest limit and still count as parsed: "2147483648" gives
// 2147483647. Text without digits, or with a blank inside, fails.
TEST(ParseNumber, CutsToThe32BitRange) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"0", true, 0},
        {"123", true, 123},
        {"-42", true, -42},
        {"2147483647", true, INT32_MAX},
        {"2147483648", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"-99999999999999999999", true, INT32_MIN},
        {"", false, 0},
        {"-", false, 0},
        {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t value = 0;
        EXPECT_EQ(tui::ParseNumber(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(FilterValidator, OnlyTheGivenCharacters) {
    const tui::FilterValidator hex("0123456789ABCDEF");
    std::string text = "1F";
    EXPECT_TRUE(hex.IsValidInput(text, false));
    // The filter compares exactly and does not turn letters into capitals, as a picture does.
    text = "1f";
    EXPECT_FALSE(hex.IsValidInput(text, false));
    EXPECT_TRUE(hex.IsValid(""));
}

}  // namespace
