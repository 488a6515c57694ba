/*
 * Checks the two steps that bring message text to code page 437: choosing the character set from
 * the kludges, and converting the text. The choice is tested on kludge lines that went through
 * splitFidoText, so the chooser sees them in the form the splitter gives. The conversion is tested
 * in both its forms, changing a string in place and writing to a separate one.
 */
#include "reverse/charset.h"

#include <gtest/gtest.h>

#include "reverse/fido_text.h"

namespace {

CharsetChoice choiceOf(const std::string& text) {
    FidoText split;
    splitFidoText(text, split);
    return chooseCharset(split.kludges);
}

// Without a kludge the set is code page 437. Of two kludges that name a set, the first decides:
// LATIN-1 before CP866 gives Latin1, and CP866 before LATIN-1 gives Other. IBMPC leaves the page
// open, so a CODEPAGE line settles it. Lower case and a missing colon are accepted.
TEST(CharsetTest, ChoosesFromTheKludges) {
    struct Case {
        // The literals break off after \x01 because a hex escape takes in every hex digit that
        // follows: the C of CHRS would become part of the number.
        const char* kludges;
        Charset charset;
        // In the table this is false exactly where the set is Other.
        bool consumed;
    } cases[] = {
        {"", Charset::Cp437, true},
        {"\x01"
         "CHRS: ASCII 1\r",
         Charset::Cp437, true},
        {"\x01"
         "CHRS: CP437 2\r",
         Charset::Cp437, true},
        {"\x01"
         "CHRS: IBMPC 2\r",
         Charset::Cp437, true},
        {"\x01"
         "CHRS: IBMPC 2\r\x01"
         "CODEPAGE: 437\r",
         Charset::Cp437, true},
        {"\x01"
         "CHRS: IBMPC 2\r\x01"
         "CODEPAGE: 850\r",
         Charset::Cp850, true},
        {"\x01"
         "CHRS: IBMPC 2\r\x01"
         "CODEPAGE: 866\r",
         Charset::Other, false},
        {"\x01"
         "CHRS: LATIN-1 2\r",
         Charset::Latin1, true},
        {"\x01"
         "chrs latin-9 2\r",
         Charset::Latin9, true},
        {"\x01"
         "CHARSET: CP1252\r",
         Charset::Cp1252, true},
        {"\x01"
         "CHRS: CP850 2\r",
         Charset::Cp850, true},
        {"\x01"
         "CHRS: UTF-8 4\r",
         Charset::Utf8, true},
        {"\x01"
         "CHRS: CP866 2\r",
         Charset::Other, false},
        {"\x01"
         "CHRS: LATIN-1 2\r\x01"
         "CHRS: CP866 2\r",
         Charset::Latin1, true},
        {"\x01"
         "CHARSET: CP866\r\x01"
         "CHRS: LATIN-1 2\r",
         Charset::Other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kludges);
        const CharsetChoice choice = choiceOf(c.kludges);
        EXPECT_EQ(choice.charset, c.charset);
        EXPECT_EQ(choice.kludgesConsumed, c.consumed);
    }
}

TEST(CharsetTest, ConvertsToCodePage437) {
    struct Case {
        const char* name;
        Charset charset;
        std::string text;
        std::string cp437;
    } cases[] = {
        {"Latin-1 umlauts", Charset::Latin1, "\xE4\xF6\xFC\xC4\xD6\xDC\xDF",
         "\x84\x94\x81\x8E\x99\x9A\xE1"},
        {"Latin-1 no-break space", Charset::Latin1, "a\xA0z", "a z"},
        {"Latin-1 without cp437 glyph", Charset::Latin1, "\xAE\x80", "??"},
        {"Latin-9 euro", Charset::Latin9, "\xA4", "?"},
        {"CP1252 quotes and euro", Charset::Cp1252,
         "\x84"
         "a\x93\x80\xE9",
         "?a??\x82"},
        {"CP850 umlaut", Charset::Cp850, "\x84\xD3", "\x84?"},
        {"UTF-8 umlaut", Charset::Utf8, "\xC3\xA4", "\x84"},
        {"UTF-8 euro", Charset::Utf8, "\xE2\x82\xAC", "?"},
        {"UTF-8 no-break space", Charset::Utf8, "\xC2\xA0", " "},
        {"UTF-8 box drawing", Charset::Utf8, "\xE2\x94\x80\xE2\x96\x88", "\xC4\xDB"},
        {"UTF-8 malformed bytes", Charset::Utf8, "a\xC3z\xA4\xE2\x82", "a?z???"},
        {"UTF-8 overlong", Charset::Utf8, "\xC0\xAF", "??"},
        {"UTF-8 overlong of three bytes", Charset::Utf8, "\xE0\x80\xAF", "???"},
        {"UTF-8 surrogate", Charset::Utf8, "\xED\xA0\x80", "???"},
        {"UTF-8 beyond Unicode", Charset::Utf8, "\xF4\x90\x80\x80\xF5\x80", "??????"},
        {"UTF-8 outside the BMP", Charset::Utf8, "\xF0\x9F\x98\x80!", "?!"},
        {"UTF-8 cut off at the end", Charset::Utf8, "\xC3\xA4\xE2\x82", "\x84??"},
        {"UTF-8 stray continuation", Charset::Utf8, "\x80\xC3\xA4", "?\x84"},
        {"ASCII and controls stay", Charset::Utf8, std::string("\x01\t\r\n\x7F", 5),
         std::string("\x01\t\r\n\x7F", 5)},
        {"kept sets", Charset::Other, "\xE4\xC3\xA4", "\xE4\xC3\xA4"},
        {"code page 437", Charset::Cp437, "\xE4\x84", "\xE4\x84"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        // A new converter for each case keeps one case from influencing the next.
        CharsetConverter converter;
        converter.convert(text, c.charset);
        EXPECT_EQ(text, c.cp437);
    }
}

// A long run of characters without ASCII between them, each one with or without a code page 437
// byte, comes out character for character.
TEST(CharsetTest, LongRunsWithoutAsciiConvertWhole) {
    std::string text;
    std::string expected;
    // Every third character is the umlaut of two bytes, the others are the euro sign of three.
    // That makes 266666 bytes of input and 100000 of output.
    for (int i = 0; i < 100000; ++i) {
        text += i % 3 == 0 ? "\xC3\xA4" : "\xE2\x82\xAC";
        expected += i % 3 == 0 ? '\x84' : '?';
    }
    std::string out;
    CharsetConverter converter;
    converter.convert(text, Charset::Utf8, out);
    EXPECT_EQ(out, expected);
}

TEST(CharsetTest, LongTextsKeepEveryLine) {
    std::string text;
    std::string expected;
    // Each line shrinks from 21 bytes to 18, so an error in carrying positions from one line to
    // the next would add up and show.
    for (int i = 0; i < 20000; ++i) {
        text += "Zeile mit \xC3\xA4 und \xE2\x82\xAC\r";
        expected += "Zeile mit \x84 und ?\r";
    }
    std::string out;
    CharsetConverter converter;
    converter.convert(text, Charset::Utf8, out);
    EXPECT_EQ(out, expected);
}

}  // namespace
