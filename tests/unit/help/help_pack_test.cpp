/*
 * Checks the packed text form of help files by unpacking hand-built byte strings, packing known
 * texts and joining both in round trips. A packed text has a kind byte, a two-byte length, a table
 * of its own or none, and then half-byte codes. The table in force is held in an optional that
 * storing and unpacking both update, so the paragraphs of one topic must be read in the order they
 * were written.
 */
#include "help/help_pack.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The table of the format's worked examples: a at T[0], b at T[1], other letters behind.
CodeTable ExampleTable() {
    CodeTable table;
    // Fourteen letters fill the fourteen slots, so codes 0 to 13 stand for a to n. x has no slot,
    // which forces it through the escape.
    const std::string letters = "abcdefghijklmn";
    std::copy(letters.begin(), letters.end(), table.begin());
    return table;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// The length goes low byte first, so 300 becomes 0x2C, 0x01. It counts unpacked characters, not
// code bytes, and must not pass 65535.
std::string OwnTableText(const CodeTable& table, int length, const std::string& codes) {
    return Bytes({2, length & 0xFF, length >> 8}) + std::string(table.begin(), table.end()) + codes;
}

TEST(HelpPackTest, WorkedExamplesUnpackToTheirTexts) {
    const CodeTable table = ExampleTable();
    std::optional<CodeTable> inForce;
    std::string text;

    ASSERT_TRUE(UnpackStoredText(OwnTableText(table, 4, Bytes({0x10, 0x10})), inForce, text));
    EXPECT_EQ(text, "abab");

    // The low half of a byte is read first: 14, 3, 15, 8, 7, 0. That is a run of 3 + 2 of the
    // escaped byte 0x78, x; the last 0 only fills up the byte.
    const std::string xs = OwnTableText(table, 5, Bytes({0x3E, 0x8F, 0x07}));
    EXPECT_EQ(xs.size(), 20u);
    ASSERT_TRUE(UnpackStoredText(xs, inForce, text));
    EXPECT_EQ(text, "xxxxx");

    ASSERT_TRUE(UnpackStoredText(Bytes({3, 5, 0, 0x3E, 0x8F, 0x07}), inForce, text));
    EXPECT_EQ(text, "xxxxx");
}

TEST(HelpPackTest, WorkedExamplesPackAsGiven) {
    const CodeTable table = ExampleTable();
    EXPECT_EQ(PackCodes("abab", table), Bytes({0x10, 0x10}));
    EXPECT_EQ(PackCodes("xxxxx", table), Bytes({0x3E, 0x8F, 0x07}));
}

TEST(HelpPackTest, UnpacksEveryCodeForm) {
    const CodeTable table = ExampleTable();
    struct Case {
        const char* name;
        int length;
        std::string codes;
        std::string text;
    };
    // In 0xEE 0x26 0x00 the codes 14, 14 announce a run with a byte count; 0x26 is 38, plus 2
    // makes 40, and code 0 names a. The sum wraps at 256, so count byte 254 gives 0 and 255 gives
    // 1, and the longest run is 255. After a run count, 14 introduces an escaped byte just as 15
    // does.
    const std::vector<Case> cases = {
        {"escaped byte", 1, Bytes({0x8F, 0x07}), "x"},
        {"run count 15 in one code means 17", 17, Bytes({0xFE, 0x01}), std::string(17, 'b')},
        {"run count as a byte", 40, Bytes({0xEE, 0x26, 0x00}), std::string(40, 'a')},
        {"run count byte 254 is an empty run", 1, Bytes({0xEE, 0xFE, 0x10}), "b"},
        {"run count byte 255 is a run of one", 2, Bytes({0xEE, 0xFF, 0x11}), "bb"},
        {"run of an escaped byte via code 14", 3, Bytes({0x1E, 0x8E, 0x07}), "xxx"},
        {"run cut at the unpacked length", 3, Bytes({0xAE, 0x00}), "aaa"},
        {"half byte left over is ignored", 1, Bytes({0xF1}), "b"},
        {"codes after the length are ignored", 2, Bytes({0x10, 0xFF, 0xFF}), "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CodeTable> inForce;
        std::string text;
        ASSERT_TRUE(UnpackStoredText(OwnTableText(table, c.length, c.codes), inForce, text));
        EXPECT_EQ(text, c.text);
    }
}

TEST(HelpPackTest, PlainTextStandsAsItIs) {
    std::optional<CodeTable> inForce;
    std::string text;
    for (const std::string& stored : {std::string("\x01 first byte one"), std::string("Text\r")}) {
        ASSERT_TRUE(UnpackStoredText(stored, inForce, text));
        EXPECT_EQ(text, stored);
    }
    EXPECT_FALSE(inForce.has_value());
}

TEST(HelpPackTest, DamagedStoredTextIsRefused) {
    const CodeTable table = ExampleTable();
    struct Case {
        const char* name;
        std::string stored;
        bool tableInForce;
    };
    // A full header with its table is 17 bytes, so 16 is one short. The case {3, 1} gets a table
    // in force so that the missing length byte is what fails. In 0x2E 0x8F the escape has its low
    // half 8 but no high half.
    const std::vector<Case> cases = {
        {"own table header cut short", OwnTableText(table, 1, "").substr(0, 16), false},
        {"reusing kind without a table", Bytes({3, 1, 0, 0x00}), false},
        {"reusing kind header cut short", Bytes({3, 1}), true},
        {"codes end before the length", OwnTableText(table, 5, Bytes({0x10, 0x10})), false},
        {"escape without its byte", OwnTableText(table, 1, Bytes({0x8F})), false},
        {"run without its count", OwnTableText(table, 5, Bytes({0xE0})), false},
        {"run without its byte count", OwnTableText(table, 20, Bytes({0xEE})), false},
        {"run without its character", OwnTableText(table, 4, Bytes({0x2E})), false},
        {"run of a byte cut off", OwnTableText(table, 4, Bytes({0x2E, 0x8F})), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CodeTable> inForce;
        if (c.tableInForce) {
            inForce = table;
        }
        std::string text;
        EXPECT_FALSE(UnpackStoredText(c.stored, inForce, text));
    }
}

TEST(HelpPackTest, ChoosesTheMostFrequentCharactersLowerBytesFirstOnTies) {
    // The counts are z 4, blank 3, y 3, x 2, a 1, b 1. Blank goes before y and a before b by byte
    // value, and slots left over hold zero.
    const CodeTable table = ChooseCodeTable("zzzz yyy xx ba");
    EXPECT_EQ(std::string(table.begin(), table.begin() + 6), "z yxab");
    EXPECT_EQ(table[6], '\0');
}

// Texts at the packer's limits. A run of 300 exceeds the 255 that one run can give. 16 blanks need
// a byte count, because 16 - 2 = 14 is the code that announces that byte, while 15 fits as 13.
std::vector<std::string> SampleTexts() {
    std::vector<std::string> texts = {
        "a",
        "Hallo Welt, dies ist ein Absatz mit Umlauten \x84\x94\x81 und #1Farbe#!.\r",
        std::string(300, '-') + "\r" + std::string(16, ' ') + "x" + std::string(15, '=') + "\r",
        std::string(1000, '\xFF'),
        "\x02 starts like a packed text",
        "\x03",
    };
    std::string allBytes;
    for (int i = 255; i >= 0; --i) {
        allBytes.append(static_cast<size_t>(i % 7 + 1), static_cast<char>(i));
    }
    texts.push_back(allBytes);
    std::mt19937 random(437);
    for (int n = 0; n < 20; ++n) {
        std::string text;
        const size_t length = 1 + random() % 3000;
        while (text.size() < length) {
            // Mostly a small alphabet, some runs, some rare bytes.
            const unsigned pick = random() % 100;
            const char c = pick < 80 ? static_cast<char>('a' + random() % 12)
                                     : static_cast<char>(random() % 256);
            text.append(pick % 9 == 0 ? 1 + random() % 300 : 1, c);
        }
        texts.push_back(text);
    }
    return texts;
}

TEST(HelpPackTest, PackedCodesUnpackToTheSameText) {
    for (const std::string& text : SampleTexts()) {
        SCOPED_TRACE(text.substr(0, 40));
        for (const CodeTable& table : {ChooseCodeTable(text), ExampleTable(), CodeTable{}}) {
            std::string stored =
                OwnTableText(table, static_cast<int>(text.size()), PackCodes(text, table));
            std::optional<CodeTable> inForce;
            std::string unpacked;
            ASSERT_TRUE(UnpackStoredText(stored, inForce, unpacked));
            EXPECT_EQ(unpacked, text);
        }
    }
}

TEST(HelpPackTest, StoredParagraphsOfOneTopicReadBackInOrder) {
    // One table per direction is kept across the loop, and reading has to follow writing from the
    // stored bytes alone.
    std::optional<CodeTable> writing;
    std::optional<CodeTable> reading;
    for (const std::string& text : SampleTexts()) {
        SCOPED_TRACE(text.substr(0, 40));
        std::string stored;
        ASSERT_TRUE(StoreParagraphText(text, writing, stored));
        // A text beginning with a kind byte must be packed even if it grows, because stored plain
        // it would be taken for a packed one.
        if (text[0] != OwnTableKind && text[0] != PreviousTableKind) {
            EXPECT_LE(stored.size(), text.size());
        }
        std::string unpacked;
        ASSERT_TRUE(UnpackStoredText(stored, reading, unpacked));
        EXPECT_EQ(unpacked, text);
    }
}

TEST(HelpPackTest, PicksTheShortestStoredForm) {
    std::optional<CodeTable> table;
    std::string stored;

    ASSERT_TRUE(StoreParagraphText("Kurz.\r", table, stored));
    EXPECT_EQ(stored, "Kurz.\r");
    EXPECT_FALSE(table.has_value());

    // 50 bytes of six distinct characters: at one code each they take 25 bytes, or 42 with the 17
    // bytes in front, before runs save more.
    const std::string first = "aaaa bbbb aaaa bbbb cccc dddd aaaa bbbb cccc dddd\r";
    ASSERT_TRUE(StoreParagraphText(first, table, stored));
    EXPECT_EQ(stored[0], OwnTableKind);
    EXPECT_LT(stored.size(), first.size());
    ASSERT_TRUE(table.has_value());

    // The same characters in the same numbers, so referring to the table in force saves its 14
    // bytes.
    const std::string second = "bbbb aaaa dddd cccc bbbb aaaa dddd cccc aaaa bbbb\r";
    ASSERT_TRUE(StoreParagraphText(second, table, stored));
    EXPECT_EQ(stored[0], PreviousTableKind);

    ASSERT_TRUE(StoreParagraphText("\x02", table, stored));
    EXPECT_NE(stored, "\x02");
}

TEST(HelpPackTest, RefusesTextsWithoutAStoredForm) {
    std::optional<CodeTable> table;
    std::string stored;
    EXPECT_FALSE(StoreParagraphText("", table, stored));
    EXPECT_FALSE(StoreParagraphText(std::string(65536, 'a'), table, stored));

    // 40000 bytes without repetition cannot be packed below 32767 bytes.
    std::string noisy;
    // With 200 byte values and 14 slots, most characters cost three half bytes, so packing would
    // make this text longer than it is.
    std::mt19937 random(7);
    while (noisy.size() < 40000) {
        noisy += static_cast<char>(32 + random() % 200);
    }
    EXPECT_FALSE(StoreParagraphText(noisy, table, stored));
    // Long but repetitive text is packed below the limit.
    ASSERT_TRUE(StoreParagraphText(std::string(60000, '='), table, stored));
    EXPECT_LE(stored.size(), MaxStoredLength);
}

}  // namespace
