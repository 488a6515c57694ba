/*
 * Checks the conversion of CP437 text to capitals and to small letters; going up, accented letters
 * without a capital in that code page become the plain letter.
 */
#include "gateway/letter_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UpperCaseCp437, ConvertsAsciiAndCp437SmallLetters) {
    std::string text =
        "az AZ 09 /_.\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x91\x93\x94\x95\x96\x97"
        "\x98\xA0\xA1\xA2\xA3\xA4";
    upperCaseCp437(text);
    EXPECT_EQ(text,
              "AZ AZ 09 /_.\x9A\x90"
              "A\x8E"
              "A\x8F\x80"
              "EEEIII\x92O\x99OUUYAIOU\xA5");
}

TEST(UpperCaseCp437, LeavesEveryOtherByteAlone) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    std::string upper = all;
    upperCaseCp437(upper);
    // The bytes that must change. The loop checks both directions, so a letter added to the
    // conversion has to be added here as well.
    const std::string changed =
        "abcdefghijklmnopqrstuvwxyz\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x91\x93"
        "\x94\x95\x96\x97\x98\xA0\xA1\xA2\xA3\xA4";
    for (int b = 0; b < 256; ++b) {
        if (changed.find(static_cast<char>(b)) == std::string::npos) {
            EXPECT_EQ(upper[static_cast<size_t>(b)], all[static_cast<size_t>(b)]) << "byte " << b;
        } else {
            EXPECT_NE(upper[static_cast<size_t>(b)], all[static_cast<size_t>(b)]) << "byte " << b;
        }
    }
}

TEST(LowerCaseCp437, AsciiAndGermanCapitals) {
    std::string text = "HUGO@BOX.ZER \x8E\x99\x9A\x90";
    lowerCaseCp437(text);
    // 0x90 stays, although upperCaseCp437 produces it from 0x82: the two functions do not undo
    // each other.
    EXPECT_EQ(text, "hugo@box.zer \x84\x94\x81\x90");
}

}  // namespace
