/*
 * Tests the mapping between CP437 bytes and Unicode in both directions, and the UTF-8 encoder and
 * decoder. The two directions are deliberately not mirror images: control bytes have glyphs, but
 * those glyphs do not lead back to control bytes.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::appendUtf8;
using platform::cp437ToUnicode;
using platform::decodeUtf8;
using platform::unicodeToCp437;

TEST(Cp437, EveryPrintableByteComesBackFromItsGlyph) {
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        // 0x7F shows a glyph that is not converted back, as the next test checks.
        if (byte == 0x7F) {
            continue;
        }
        SCOPED_TRACE(byte);
        uint8_t back = 0;
        ASSERT_TRUE(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(byte)), back));
        EXPECT_EQ(back, byte);
    }
}

TEST(Cp437, ControlBytesShowPicturesButAreNotTypedBack) {
    struct Case {
        uint8_t byte;
        char32_t glyph;
    } cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0D, U'\u266A'},
        {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x7F, U'\u2302'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph);
        uint8_t back = 0x42;
        // Byte 0x00 shares its glyph with 0x20, so the way back gives 0x20. 0xFF is left out below
        // because its round trip is covered by the test above.
        if (c.byte == 0x00) {
            ASSERT_TRUE(unicodeToCp437(c.glyph, back));  // a space is the space byte
            EXPECT_EQ(back, 0x20);
        } else if (c.byte != 0xFF) {
            EXPECT_FALSE(unicodeToCp437(c.glyph, back));
        }
    }
}

TEST(Cp437, CharactersOutsideTheCodePageAreRefused) {
    uint8_t byte = 0;
    // A code point is not a byte value: U+0080 is refused although byte 0x80 exists, and so are
    // the control codes U+0001 and U+007F themselves.
    for (char32_t ch : {U'\u0080', U'\u009F', U'\u00C0', U'\u20AC', U'\u4E2D', U'\U0001F600',
                        U'\u0001', U'\u007F'}) {
        SCOPED_TRACE(static_cast<unsigned>(ch));
        EXPECT_FALSE(unicodeToCp437(ch, byte));
    }
}

TEST(Utf8, DecodesWhatAppendWrites) {
    for (char32_t ch : {U'a', U'\u00E4', U'\u2550', U'\U0001F600', U'\U0010FFFF'}) {
        SCOPED_TRACE(static_cast<unsigned>(ch));
        // The leading "x" makes decoding start at offset 1. The returned length is that of the
        // sequence alone: 1, 2, 3, 4 and 4 bytes for these characters.
        std::string text = "x";
        appendUtf8(text, ch);
        char32_t back = 0;
        EXPECT_EQ(decodeUtf8(text, 1, back), text.size() - 1);
        EXPECT_EQ(back, ch);
    }
}

TEST(Utf8, MalformedSequencesAreRefused) {
    const std::string cases[] = {
        "\x80",              // a continuation byte alone
        "\xC3",              // cut short
        "\xC3(",             // no continuation
        "\xC0\xAF",          // overlong slash
        "\xE0\x80\xAF",      // overlong slash, three bytes
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xFF",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        char32_t ch = 0;
        // A length of 0 is the sign of refusal, so a caller that steps by the result must handle
        // it or it would not move on.
        EXPECT_EQ(decodeUtf8(text, 0, ch), 0u);
    }
}

}  // namespace
