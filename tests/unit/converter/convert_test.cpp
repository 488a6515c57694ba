/*
 * Tests converting senders, recipients, boards and message ids to their Fido form, along with the
 * suffix search, CRC and escape decoding. The converters read global settings and tables, so the
 * fixtures put these into a known state before each test. Names and tags come back through
 * reference parameters, and the return value tells how the conversion went.
 */
#include "convert.h"

#include "config.h"
#include "lists.h"
#include "scratch_dir.h"

namespace {

std::string hex8(uint32_t value) {
    // Eight digits and the terminating zero. Small values are padded, so 0xabc gives "00000abc".
    char text[9];
    snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Sets up the global state for the sender, recipient and board tests: three names for the own box,
// one user and two areas.
class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are reset before the box names are filled in; the other way round the names
        // would be lost.
        gatewayConfig = GatewayConfig{};
        gatewayConfig.zcboxname = {"MEINEBOX.ZER", "meinebox", "gate.example.org"};
        areaTable.clear();
        userTable.clear();
        boxRemapTable.clear();
        userTable.push_back({"hugo@MEINEBOX.ZER", "Hugo Hase"});
        areaTable.push_back({"FLEA.GER", "/FIDO/FLEA_GER"});
        areaTable.push_back({"Z.TEST", "/Z-NETZ/TEST/LISTE"});
    }
    // The tables are global, so they are emptied for whatever test runs next. The settings stay,
    // and both fixtures here assign fresh ones in SetUp.
    void TearDown() override {
        areaTable.clear();
        userTable.clear();
        boxRemapTable.clear();
    }
};

// The three box names count as one box, so hugo is found under each of them. Users of the own box
// who are not listed keep the part before the '@'. For other boxes '%' replaces the '@', and a
// final ".zer" or ".ZER.SUB.ORG" is dropped. The name with "erna.mustermann" would have 39
// characters and becomes "UUCP". A missing '@' or a blank before it makes the sender
// unconvertible.
TEST_F(ConvertTest, Senders) {
    struct Case {
        const char* sender;
        SenderName result;
        const char* fromName;
    } cases[] = {
        {"hugo@meinebox.zer (Hugo Hase)", SenderName::RealName, "Hugo Hase"},
        {"HUGO@MEINEBOX.ZER", SenderName::RealName, "Hugo Hase"},
        {"hugo@gate.example.org", SenderName::RealName, "Hugo Hase"},
        {"erna@MEINEBOX.ZER", SenderName::DerivedName, "erna"},
        {"erna@andere.zer", SenderName::DerivedName, "erna%andere"},
        {"erna@andere.ZER.SUB.ORG", SenderName::DerivedName, "erna%andere"},
        {"erna@andere.zer.example", SenderName::DerivedName, "erna%andere.zer.example"},
        {"erna@mail.example.com", SenderName::DerivedName, "erna%mail.example.com"},
        {"erna.mustermann@mail.example-domain.com", SenderName::DerivedName, "UUCP"},
        {"ohne-klammeraffe", SenderName::NotConvertible, ""},
        {"ohne klammer@affe", SenderName::NotConvertible, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        std::string fromName;
        EXPECT_EQ(convertSender(c.sender, fromName), c.result);
        EXPECT_EQ(fromName, c.fromName);
    }
}

TEST_F(ConvertTest, Recipients) {
    gatewayConfig.nopoints = false;
    // The first line gives a box name a full address, so a "p7." in front just adds the point. The
    // second names a net without a node: "f9.netzbox" is complete, "netzbox" alone is refused.
    ASSERT_TRUE(addMapLine("f5.n240.z2 nachbar.zer"));
    ASSERT_TRUE(addMapLine("n241.z2 netzbox"));
    struct Case {
        // Underscores in the name become blanks. A recipient without a point has ADDR_UNSET there,
        // not a number. An address needs the fidonet.org domain or a mapped box name, so
        // "f5.n240.z2" alone fails. Names of 35 characters pass, and 36 are refused rather than
        // cut.
        const char* recipient;
        bool ok;
        const char* toName;
        FidoAddress dest;
    } cases[] = {
        {"Hugo_Hase@f5.n240.z2.fidonet.org", true, "Hugo Hase", {2, 240, 5, ADDR_UNSET}},
        {"Erna@p3.F5.N240.Z2.FIDONET.ORG (Erna)", true, "Erna", {2, 240, 5, 3}},
        {"wer@nachbar.zer", true, "wer", {2, 240, 5, ADDR_UNSET}},
        {"wer@p7.nachbar.zer", true, "wer", {2, 240, 5, 7}},
        {"wer@f9.netzbox", true, "wer", {2, 241, 9, ADDR_UNSET}},
        {"wer@netzbox", false, "", {}},
        {"wer@mail.example.com", false, "", {}},
        {"wer@f5.n240.z2", false, "", {}},
        {"ohne-klammeraffe", false, "", {}},
        {"wer@f70000.n240.z2.fidonet.org", false, "", {}},
        {"Ein_sehr_langer_Name_mit_genau_35_Z@f5.n240.z2.fidonet.org",
         true,
         "Ein sehr langer Name mit genau 35 Z",
         {2, 240, 5, ADDR_UNSET}},
        {"Ein_sehr_langer_Name_mit_genau_36_Ze@f5.n240.z2.fidonet.org", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipient);
        // A copy, since the function changes its recipient argument.
        std::string recipient = c.recipient;
        std::string toName;
        FidoAddress dest{};
        ASSERT_EQ(convertRecipient(recipient, toName, dest), c.ok);
        // After a refusal the name and address are not looked at, so callers should not count on
        // their content.
        if (c.ok) {
            EXPECT_EQ(toName, c.toName);
            EXPECT_TRUE(sameFidoAddress(dest, c.dest));
        }
    }
}

// The cut happens even when the conversion fails, so a caller that needs the full text has to keep
// a copy.
TEST_F(ConvertTest, RecipientIsCutAtItsFirstBlankInPlace) {
    std::string recipient = "wer@nirgends (Wer Auch Immer)";
    std::string toName;
    FidoAddress dest;
    EXPECT_FALSE(convertRecipient(recipient, toName, dest));
    EXPECT_EQ(recipient, "wer@nirgends");
}

// The return value tells whether the board lies under the Fido prefix; a tag is produced in both
// cases. An entry in the area list wins, compared without regard to case. Otherwise the prefix is
// removed and the rest put in capitals, with convertdot also turning '_' into '.'. The match is
// for the whole name: "/Z-NETZ/TEST" does not find the "/Z-NETZ/TEST/LISTE" entry.
TEST_F(ConvertTest, Boards) {
    struct Case {
        const char* board;
        bool convertdot;
        bool underPrefix;
        const char* tag;
    } cases[] = {
        {"/FIDO/ABC", false, true, "ABC"},
        {"/fido/flea_ger", false, true, "FLEA.GER"},  // from the area list
        {"/FIDO/OTHER_AREA", false, true, "OTHER_AREA"},
        {"/FIDO/OTHER_AREA", true, true, "OTHER.AREA"},
        {"/Z-NETZ/TEST", false, false, "/Z-NETZ/TEST"},
        {"/z-netz/test/liste", false, false, "Z.TEST"},
        {"/FIDO/gr\x81n", false, true, "GR\x9AN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        gatewayConfig.convertdot = c.convertdot;
        std::string tag;
        EXPECT_EQ(convertBoard(c.board, tag), c.underPrefix);
        EXPECT_EQ(tag, c.tag);
    }
}

// The result is where the suffix starts: "f5.n240.z2" has 10 characters, so 10. Position 0 is a
// match too and must not be confused with no match.
TEST(EndsWithIgnoreCase, Positions) {
    EXPECT_EQ(endsWithIgnoreCase("f5.n240.z2.FidoNet.Org", ".fidonet.org"), 10u);
    EXPECT_EQ(endsWithIgnoreCase(".fidonet.org", ".fidonet.org"), 0u);
    EXPECT_FALSE(endsWithIgnoreCase("org", ".fidonet.org"));
    EXPECT_FALSE(endsWithIgnoreCase("f5.fidonet.com", ".fidonet.org"));
}

class MessageIdTest : public ::testing::Test {
protected:
    void SetUp() override { gatewayConfig = GatewayConfig{}; }
};

TEST_F(MessageIdTest, Forms) {
    // The expected serials come from the same crc32 the code offers, so this test checks what goes
    // into the sum and how it is printed. The sum itself is checked in the Crc32 test.
    const std::string crcNetmail = hex8(crc32("<1234@meinebox.zer>"));
    // An id starting with NOMSGID gives an empty result. An id made by a gateway is turned back
    // into address and serial, but the capital MSGID, the fidonet.org domain and a serial of at
    // most 8 characters are required; with 9 it is treated like any other id. Those get angle
    // brackets and a CRC, and also quotes around them if they contain a blank or a quote. Inner
    // quotes are not doubled.
    struct Case {
        const char* area;
        const char* id;
        std::string expected;
    } cases[] = {
        {"", "NOMSGID_17@box", ""},
        {"AREA", "NOMSGID", ""},
        {"", "MSGID_2=3A240=2F5_1a2b3c4d@fidonet.org", "2:240/5 1a2b3c4d"},
        {"FLEA.GER", "MSGID-2=3A240=2F5.1_abc@FIDONET.ORG", "2:240/5.1 abc"},
        {"", "1234@meinebox.zer", "<1234@meinebox.zer> " + crcNetmail},
        {"", "MSGID_2=3A240=2F5_1a2b3c4d9@fidonet.org",
         "<MSGID_2=3A240=2F5_1a2b3c4d9@fidonet.org> " +
             hex8(crc32("<MSGID_2=3A240=2F5_1a2b3c4d9@fidonet.org>"))},
        {"", "msgid_2=3A240=2F5_1a2b3c4d@fidonet.org",
         "<msgid_2=3A240=2F5_1a2b3c4d@fidonet.org> " +
             hex8(crc32("<msgid_2=3A240=2F5_1a2b3c4d@fidonet.org>"))},
        {"", "MSGID_2=3A240=2F5_1a2b3c4d@other.org",
         "<MSGID_2=3A240=2F5_1a2b3c4d@other.org> " +
             hex8(crc32("<MSGID_2=3A240=2F5_1a2b3c4d@other.org>"))},
        {"", "ohne at", "\"<ohne at>\" " + hex8(crc32("<ohne at>"))},
        {"", "mit\"quote@box", "\"<mit\"quote@box>\" " + hex8(crc32("<mit\"quote@box>"))},
        {"", "ohneat", "<ohneat> " + hex8(crc32("<ohneat>"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(convertMessageId(c.area, c.id), c.expected);
    }
}

// The area tag goes into the sum directly behind the closing bracket, so one id posted in two
// areas gets two serials while its text stays the same.
TEST_F(MessageIdTest, AreasGiveDifferentSerials) {
    const std::string a = convertMessageId("AREA.A", "1@box");
    const std::string b = convertMessageId("AREA.B", "1@box");
    EXPECT_NE(a, b);
    EXPECT_EQ(a, "<1@box> " + hex8(crc32("<1@box>AREA.A")));
}

TEST(Crc32, StandardCheckValue) {
    // 0xCBF43926 is the well-known check value of the standard CRC-32 for these nine digits.
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(""), 0u);
}

// An '=' with two hex digits of either case becomes that byte. Without them just the '=' is
// dropped, so "x=4" gives "x4". Decoded text is not decoded again: "=3D=3D" stays "==" and does
// not vanish.
TEST(DecodeEscapes, Cases) {
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"2=3A240=2F5.1", "2:240/5.1"},
        {"a=3a=2f", "a:/"},
        {"=", ""},
        {"a=Zb", "aZb"},
        {"x=4", "x4"},
        {"=3D=3D", "=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string text = c.in;
        decodeEscapes(text);
        EXPECT_EQ(text, c.out);
    }
}

}  // namespace
