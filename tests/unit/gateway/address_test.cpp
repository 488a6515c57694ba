/*
 * Tests reading, writing and comparing FidoNet addresses in two notations, "2:240/5.3" and
 * "p3.f5.n240.z2". The tables of both grammars run through expectParses, which takes the parser as
 * an argument. A missing point is ADDR_UNSET and stays distinct from point 0 in parsing,
 * formatting and comparison.
 */
#include "gateway/address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A parsed 65535 equals this value, as the case "65535:65535/65535.65535" shows. Such an address
// is accepted as text, but its zone, net or node then counts as unset when it is formatted, so
// 65534 is the highest number that can be written back.
constexpr uint16_t U = ADDR_UNSET;

struct ParseCase {
    std::string text;
    bool ok;
    // Only looked at when ok is true; refused texts leave it empty.
    FidoAddress expected;
};

void expectParses(bool (*parse)(std::string_view, FidoAddress&), const ParseCase& c) {
    SCOPED_TRACE("\"" + c.text + "\"");
    // Starts with 1 in every part, so a part the parser fails to set is noticed, such as a missing
    // point that should become unset.
    FidoAddress out{1, 1, 1, 1};
    // A failed ASSERT leaves only this function, so the caller's loop goes on with the next text.
    ASSERT_EQ(parse(c.text, out), c.ok);
    if (c.ok) {
        EXPECT_TRUE(sameFidoAddress(out, c.expected))
            << out.zone << ":" << out.net << "/" << out.node << "." << out.point;
    }
}

TEST(FidoAddressText, ParsesTheGrammarAndRefusesEverythingElse) {
    // Each number may be empty and then counts as 0, so ":/" is 0:0/0; leading zeros are allowed.
    // A number above 65535 is refused rather than wrapped, and so is anything before or after the
    // address, even a blank.
    const ParseCase cases[] = {
        {"2:240/5", true, {2, 240, 5, U}},
        {"2:240/5.3", true, {2, 240, 5, 3}},
        {"2:240/5.0", true, {2, 240, 5, 0}},
        {"2:240/5.", true, {2, 240, 5, 0}},
        {":/", true, {0, 0, 0, U}},
        {"65535:65535/65535.65535", true, {U, U, U, U}},
        {"00002:0240/0005", true, {2, 240, 5, U}},
        {"2:240", false, {}},
        {"240/5", false, {}},
        {"2:240/5 ", false, {}},
        {" 2:240/5", false, {}},
        {"2:240/5.3.1", false, {}},
        {"2.240/5", false, {}},
        {"2:240/5@fidonet", false, {}},
        {"2:240/5x", false, {}},
        {"", false, {}},
        {"70000:1/1", false, {}},
        {"2:65536/1", false, {}},
        {"2:240/99999999999999999999", false, {}},
        {"2:240/5.65536", false, {}},
        {std::string("2:240\0/5", 8), false, {}},
    };
    for (const ParseCase& c : cases) {
        expectParses(parseFidoAddress, c);
    }
}

// An address without its zone reads as the address with the zone in front, up to its length.
TEST(FidoAddressText, ReadsInAGivenZoneAsWithTheZoneInFront) {
    // The long texts lie around the limit of 99 characters, which includes the zone. "2:" leaves
    // room for "240/" and 93 zeros, "65535:" only for "240/" and 89.
    const std::string texts[] = {"240/5",
                                 "240/5.3",
                                 "240/5.",
                                 "/",
                                 "65535/65535.65535",
                                 "240",
                                 "240/5 ",
                                 "2:240/5",
                                 "",
                                 "65536/1",
                                 "240/" + std::string(92, '0'),
                                 "240/" + std::string(93, '0'),
                                 "240/" + std::string(88, '0'),
                                 "240/" + std::string(89, '0')};
    for (const uint16_t zone : {uint16_t{2}, uint16_t{65535}}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::to_string(zone) + " \"" + text + "\"");
            FidoAddress expected{};
            FidoAddress got{};
            // The expected result comes from the other parser, so both must agree on refusals too:
            // "2:240/5" becomes "2:2:240/5" and fails.
            const bool ok = parseFidoAddress(std::to_string(zone) + ":" + text, expected);
            ASSERT_EQ(parseFidoAddressInZone(text, zone, got), ok);
            if (ok) {
                EXPECT_TRUE(sameFidoAddress(got, expected));
            }
        }
    }
}

TEST(FidoAddressText, RefusesTextsLongerThan99Characters) {
    const std::string fits = "2:240/" + std::string(93, '0');  // 99 characters
    const std::string tooLong = "2:240/" + std::string(94, '0');
    FidoAddress out;
    EXPECT_TRUE(parseFidoAddress(fits, out));
    // The limit concerns the length and not the value, as 93 zeros are simply node 0.
    EXPECT_EQ(out.node, 0);
    EXPECT_FALSE(parseFidoAddress(tooLong, out));
    // "f5.n240.z" has 9 characters, so 90 zeros make 99 and one more is too long.
    EXPECT_TRUE(parseInternetAddress("f5.n240.z" + std::string(90, '0'), out));
    EXPECT_FALSE(parseInternetAddress("f5.n240.z" + std::string(91, '0'), out));
}

TEST(FidoAddressText, Formats) {
    // An unset point is left out, while point 0 is written as ".0". Any other unset part turns the
    // whole address into "UNKNOWN".
    const struct {
        FidoAddress address;
        std::string text;
    } cases[] = {
        {{2, 240, 5, U}, "2:240/5"},
        {{2, 240, 5, 3}, "2:240/5.3"},
        {{2, 240, 5, 0}, "2:240/5.0"},
        {{0, 0, 0, U}, "0:0/0"},
        {{65534, 65534, 65534, 65534}, "65534:65534/65534.65534"},
        {{2, 240, U, U}, "UNKNOWN"},
        {{2, U, 5, 3}, "UNKNOWN"},
        {{U, 240, 5, 3}, "UNKNOWN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatFidoAddress(c.address), c.text);
    }
}

TEST(FidoAddressInternet, ParsesTheGrammarAndRefusesEverythingElse) {
    // The order of the parts is fixed and only the point may be missing; upper and lower case are
    // equal. Nothing may follow the zone, so a domain such as ".fidonet.org" must be removed
    // before the call.
    const ParseCase cases[] = {
        {"p3.f5.n240.z2", true, {2, 240, 5, 3}},
        {"P3.F5.N240.Z2", true, {2, 240, 5, 3}},
        {"F5.N240.Z2", true, {2, 240, 5, U}},
        {"p.f5.n240.z2", true, {2, 240, 5, 0}},
        {"f.n.z", true, {0, 0, 0, U}},
        {"f5.n240", false, {}},
        {"f5.n240.z2.", false, {}},
        {"x5.n240.z2", false, {}},
        {"f5.n240.z2.fidonet.org", false, {}},
        {"p3f5.n240.z2", false, {}},
        {"f5.z2.n240", false, {}},
        {"f5.n240.z70000", false, {}},
        {"p65536.f5.n240.z2", false, {}},
        {"", false, {}},
    };
    for (const ParseCase& c : cases) {
        expectParses(parseInternetAddress, c);
    }
}

TEST(FidoAddressInternet, FormatsAndReadsBackIntoTheTextForm) {
    EXPECT_EQ(formatInternetAddress({2, 240, 5, 3}), "p3.f5.n240.z2");
    EXPECT_EQ(formatInternetAddress({2, 240, 5, U}), "f5.n240.z2");
    EXPECT_EQ(formatInternetAddress({2, 240, 5, 0}), "p0.f5.n240.z2");
    // This form uses lower case for an incomplete address, unlike the "UNKNOWN" of
    // formatFidoAddress.
    EXPECT_EQ(formatInternetAddress({2, 240, U, 3}), "unknown");
    FidoAddress parsed;
    ASSERT_TRUE(parseInternetAddress("p3.f5.n240.z2", parsed));
    EXPECT_EQ(formatFidoAddress(parsed), "2:240/5.3");
}

TEST(FidoAddressCompare, AllFourPartsCountAndUnsetEqualsOnlyItself) {
    EXPECT_TRUE(sameFidoAddress({2, 240, 5, U}, {2, 240, 5, U}));
    EXPECT_FALSE(sameFidoAddress({2, 240, 5, U}, {2, 240, 5, 0}));
    // Each pair from here on differs in a single part, so a comparison that skipped that part
    // would fail.
    EXPECT_FALSE(sameFidoAddress({1, 240, 5, 3}, {2, 240, 5, 3}));
    EXPECT_FALSE(sameFidoAddress({2, 241, 5, 3}, {2, 240, 5, 3}));
    EXPECT_FALSE(sameFidoAddress({2, 240, 6, 3}, {2, 240, 5, 3}));
}

}  // namespace
