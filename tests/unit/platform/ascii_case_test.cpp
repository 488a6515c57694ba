// The case-blind comparison, which works on eight bytes at a time, against a byte-by-byte model.
#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool modelEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (platform::asciiUpper(a[i]) != platform::asciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

// Every pair of byte values at every place of texts up to 17 bytes long: only a to z against
// A to Z (either way round) may differ.
TEST(EqualIgnoringCase, MatchesTheByteModelForEveryPairOfBytes) {
    for (size_t length = 1; length <= 17; ++length) {
        for (size_t place = 0; place < length; ++place) {
            std::string a(length, 'm');
            std::string b(length, 'M');
            for (unsigned x = 0; x < 256; ++x) {
                for (unsigned y = 0; y < 256; ++y) {
                    a[place] = static_cast<char>(x);
                    b[place] = static_cast<char>(y);
                    const bool expected = modelEqual(a, b);
                    if (platform::equalIgnoringCase(a, b) != expected) {
                        FAIL() << "length " << length << " place " << place << " bytes " << x << " "
                               << y << " expected " << expected;
                    }
                }
            }
        }
    }
}

TEST(EqualIgnoringCase, WholeTexts) {
    EXPECT_TRUE(platform::equalIgnoringCase("", ""));
    EXPECT_TRUE(platform::equalIgnoringCase("hugo@meinebox.zer", "HUGO@MEINEBOX.ZER"));
    EXPECT_FALSE(platform::equalIgnoringCase("hugo@meinebox.zer", "HUGO@MEINEBOX.ZE"));
    EXPECT_FALSE(
        platform::equalIgnoringCase("\x84rger@box.zer", "\x8Erger@box.zer"));  // not a to z
    EXPECT_FALSE(platform::equalIgnoringCase("a@b", "a`b"));
    EXPECT_FALSE(platform::equalIgnoringCase("[\\]^_{|}~", "{|}~_[\\]^"));
}

}  // namespace
