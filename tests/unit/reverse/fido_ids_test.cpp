/*
 * Checks how Fido message ids become ZConnect ids and come back again. An id is split into origin
 * and serial, converted to a MID or a BEZ, and replaced by an id made from the message's own
 * fields when it cannot be used. The results go through convertMessageId, the converter of the
 * other direction, so a change to the form of the ids on one side alone fails here.
 */
#include "reverse/fido_ids.h"

#include <cstdio>

#include "converter/message_id.h"
#include "gateway/crc32.h"
#include "reverse_fixture.h"

namespace {

using FidoIdsTest = ReverseTest;

// The unset point keeps the address at "2:240/7" in the key of a replacement id; an expected CRC
// below spells it out that way.
const NoMsgIdFields SomeMessage{"FLEA.GER", "Hugo Hase", FidoAddress{2, 240, 7, ADDR_UNSET},
                                "All",      "Betreff",   "05 Mar 96  07:08:09",
                                "Text\r"};

// Dereferences the result unchecked, which relies on a MID coming back for each input: an unusable
// id yields a replacement instead of nothing. A BEZ can be absent, so the tests call convertFtnId
// directly for that kind.
std::string midOf(std::string_view msgId) {
    return *convertFtnId(msgId, IdKind::Mid, SomeMessage);
}

TEST_F(FidoIdsTest, SplitsIds) {
    // Without quotes the last word is the serial and the rest is the origin, so blanks inside the
    // origin survive. In quotes a doubled quote stands for one, and the closing quote must be
    // followed by a blank and exactly one word.
    struct Case {
        const char* value;
        bool valid;
        const char* origin;
        const char* serial;
    } cases[] = {
        {"2:240/5.1 1a2b3c4d", true, "2:240/5.1", "1a2b3c4d"},
        {"  2:240/5   1a2b3c4d  ", true, "2:240/5", "1a2b3c4d"},
        {"some origin with blanks 12345678", true, "some origin with blanks", "12345678"},
        {"\"some \"\" junk\" abcd1234", true, "some \" junk", "abcd1234"},
        {"\"quoted\"   serial", true, "quoted", "serial"},
        {"\"quoted\"serial", false, "", ""},
        {"\"never closed abcd", false, "", ""},
        {"\"quoted\" two words", false, "", ""},
        {"\"\" abcd", false, "", ""},
        {"noblank", false, "", ""},
        {"   ", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<FtnId> id = splitFtnId(c.value);
        ASSERT_EQ(id.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(id->origin, c.origin);
            EXPECT_EQ(id->serial, c.serial);
        }
    }
}

TEST_F(FidoIdsTest, MessageIdsComeBackThroughOrlivan) {
    // "_" parts origin and serial and "=" starts an escape, so both are escaped inside the origin:
    // "a_b=c 1" gives "a=5Fb=3Dc_1". Quotes around an origin are not restored on the way back.
    struct Case {
        const char* msgId;
        const char* mid;
        const char* backInFido;  // what Orlivan makes of the MID again
    } cases[] = {
        {"2:240/5.1 1a2b3c4d", "MSGID_2=3A240=2F5.1_1a2b3c4d@fidonet.org", "2:240/5.1 1a2b3c4d"},
        {"<1234@meinebox.zer> 9dc743f7", "1234@meinebox.zer", nullptr},
        {"<abc/def@host> 12345678", "MSGID_=3Cabc=2Fdef=40host=3E_12345678@fidonet.org",
         "<abc/def@host> 12345678"},
        {"\"some \"\" junk\" abcd1234", "MSGID_some=20=22=20junk_abcd1234@fidonet.org",
         "some \" junk abcd1234"},
        {"a_b=c 1", "MSGID_a=5Fb=3Dc_1@fidonet.org", "a_b=c 1"},
        {"Z:1.2-3+4*5?6#7$8&9^0|x 00000000", "MSGID_Z=3A1.2-3+4*5?6#7$8&9^0|x_00000000@fidonet.org",
         "Z:1.2-3+4*5?6#7$8&9^0|x 00000000"},
        {"\"<id with blank@box>\" 12345678",
         "MSGID_=3Cid=20with=20blank=40box=3E_12345678@fidonet.org",
         "<id with blank@box> 12345678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msgId);
        const std::string mid = midOf(c.msgId);
        EXPECT_EQ(mid, c.mid);
        EXPECT_TRUE(isValidZcId(mid));
        // A reply's BEZ has to equal the MID of the message it answers, or the thread breaks.
        EXPECT_EQ(convertFtnId(c.msgId, IdKind::Bez, SomeMessage), mid);
        // Null marks the id in angle brackets that is taken over as it stands: its MID has no
        // MSGID_ form to undo.
        if (c.backInFido) {
            EXPECT_EQ(convertMessageId("FLEA.GER", mid), c.backInFido);
        }
    }
}

TEST_F(FidoIdsTest, OrlivansIdsGiveBackTheirMid) {
    const char* mids[] = {"1234@meinebox.zer", "a.b-c@host.example.org", "x!y%z@box"};
    for (const char* mid : mids) {
        SCOPED_TRACE(mid);
        for (const char* area : {"FLEA.GER", ""}) {
            EXPECT_EQ(midOf(convertMessageId(area, mid)), mid);
        }
    }
}

TEST_F(FidoIdsTest, UnusableIdsGiveNoMsgIdOrNoBez) {
    const std::string tooLongOrigin = std::string(80, 'o') + " 1";
    // The first two split well but have a serial of nine characters and one with a hyphen.
    const char* values[] = {"2:240/5 123456789", "2:240/5 12-34", "noblank", "",
                            tooLongOrigin.c_str()};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        const std::string mid = midOf(value);
        EXPECT_EQ(mid.substr(0, 8), "NOMSGID_");
        // A replacement id holds no Fido id that could be recovered.
        EXPECT_EQ(convertMessageId("", mid), "");
        // A replacement is made of the present message, so as a reference it would point to the
        // wrong one; no BEZ is given instead.
        EXPECT_FALSE(convertFtnId(value, IdKind::Bez, SomeMessage));
    }
    // 6 for "MSGID_", 78 for the origin, 1 for "_", 1 for the serial and 12 for "@fidonet.org"
    // make 98, the longest MID that is accepted.
    EXPECT_EQ(midOf(std::string(78, 'o') + " 1").size(), 98u);
    // An escaped byte counts three.
    EXPECT_EQ(midOf(std::string(75, 'o') + ": 1").size(), 98u);
    // One more character in the origin or in the serial makes 99, and the replacement id takes
    // over.
    EXPECT_EQ(midOf(std::string(76, 'o') + ": 1").substr(0, 8), "NOMSGID_");
    EXPECT_EQ(midOf(std::string(75, 'o') + ": 12").substr(0, 8), "NOMSGID_");
    EXPECT_EQ(convertFtnId(std::nullopt, IdKind::Mid, SomeMessage), makeNoMsgId(SomeMessage));
    EXPECT_FALSE(convertFtnId(std::nullopt, IdKind::Bez, SomeMessage));
}

TEST_F(FidoIdsTest, NoMsgIdsAreMadeOfTheMessage) {
    // The CRCs of the key fields, each followed by 01, and of the text.
    const uint32_t key = crc32(
        "FLEA.GER\x01Hugo Hase\x01"
        "2:240/7\x01"
        "All\x01"
        "Betreff\x01"
        "05 Mar 96  07:08:09\x01");
    char expected[64];
    snprintf(expected, sizeof expected, "NOMSGID_%08x%08x@fidonet.org", key, crc32("Text\r"));
    EXPECT_EQ(makeNoMsgId(SomeMessage), expected);
    NoMsgIdFields other = SomeMessage;
    // Only the line end differs, so the CRC has to cover the text's raw bytes.
    other.text = "Text\n";
    EXPECT_NE(makeNoMsgId(other), makeNoMsgId(SomeMessage));
    other = SomeMessage;
    other.subject = "Betreff2";
    EXPECT_NE(makeNoMsgId(other), makeNoMsgId(SomeMessage));
}

TEST_F(FidoIdsTest, DomainOfTheSetting) {
    // The dot in front is dropped in the ids, while the case of the letters stays.
    gatewayConfig.fidodomain = ".FidoNet.Org";
    const std::string mid = midOf("2:240/5 1a2b3c4d");
    EXPECT_EQ(mid, "MSGID_2=3A240=2F5_1a2b3c4d@FidoNet.Org");
    EXPECT_EQ(convertMessageId("", mid), "2:240/5 1a2b3c4d");
    // "NOMSGID_" has 8 characters and the two CRCs have 8 hex digits each, so the domain starts at
    // 24.
    EXPECT_EQ(makeNoMsgId(SomeMessage).substr(24), "@FidoNet.Org");
}

}  // namespace
