/*
 * Checks UpperCase437 for each of the 256 byte values against a table, then on whole strings. The
 * table lists the bytes outside a to z that change; a byte without an entry is expected back
 * unchanged.
 */
#include "gateway/upper_case_437.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The accented small letters of code page 437 and their capitals.
const std::map<unsigned char, unsigned char> AccentedLetters = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x83, 'A'}, {0x84, 0x8E}, {0x85, 'A'}, {0x86, 0x8F}, {0x87, 0x80},
    {0x88, 'E'},  {0x89, 'E'},  {0x8A, 'E'}, {0x8B, 'I'},  {0x8C, 'I'}, {0x8D, 'I'},  {0x91, 0x92},
    {0x93, 'O'},  {0x94, 0x99}, {0x95, 'O'}, {0x96, 'U'},  {0x97, 'U'}, {0x98, 'Y'},  {0xA0, 'A'},
    {0xA1, 'I'},  {0xA2, 'O'},  {0xA3, 'U'}, {0xA4, 0xA5}, {0xA6, 'A'}, {0xA7, 'O'},
};

TEST(UpperCase437, MapsEveryByteAsTheCodePageTableSays) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        unsigned char expected = static_cast<unsigned char>(byte);
        if (byte >= 'a' && byte <= 'z') {
            expected = static_cast<unsigned char>(byte - 'a' + 'A');
        } else if (auto found = AccentedLetters.find(expected); found != AccentedLetters.end()) {
            expected = found->second;
        }
        // The count constructor gives a string of one byte even for byte 0, where a C string would
        // be empty.
        const std::string result = UpperCase437(std::string(1, static_cast<char>(byte)));
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(result[0]), expected);
    }
}

TEST(UpperCase437, ConvertsWholeTexts) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"FileInDir", "FILEINDIR"},
        {"gr\x81n \x94l \x84rger", "GR\x9AN \x99L \x8ERGER"},
        {"/h", "/H"},
        {"Caf\x82 \x85 la cr\x88me", "CAF\x90 A LA CREME"},
        {"\x8E\x99\x9A\x9B\xE1", "\x8E\x99\x9A\x9B\xE1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UpperCase437(c.text), c.expected);
    }
}

TEST(UpperCase437, KeepsNulBytesAndLength) {
    // The length 3 keeps the bytes after the NUL; without it the string would end after the a.
    const std::string text("a\0b", 3);
    EXPECT_EQ(UpperCase437(text), std::string("A\0B", 3));
}

}  // namespace
