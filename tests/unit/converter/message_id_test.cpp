/*
 * Pins down convertMessageId and decodeEscapes with tables of inputs and exact outputs. An id that
 * starts with NOMSGID gives an empty text, and an escaped Fido id under fidonet.org turns back
 * into its address and serial. The other ids are put in angle brackets with a serial behind them,
 * and quoted as well if they hold a blank or a quote.
 */
#include "converter/message_id.h"

#include <gtest/gtest.h>

#include <string>

#include "gateway/config.h"

namespace {

class MessageIdTest : public ::testing::Test {
protected:
    void SetUp() override { gatewayConfig = GatewayConfig{}; }
};

// The serials are the standard CRC-32 of the id in angle brackets followed by the area tag.
TEST_F(MessageIdTest, Forms) {
    // The MSGID prefix counts only in upper case, the domain in either case. A serial of nine hex
    // digits is too long for a Fido id, so that id is bracketed whole.
    struct Case {
        const char* area;
        const char* id;
        std::string expected;
    } cases[] = {
        {"", "NOMSGID_17@box", ""},
        {"AREA", "NOMSGID", ""},
        {"", "MSGID_2=3A240=2F5_1a2b3c4d@fidonet.org", "2:240/5 1a2b3c4d"},
        {"FLEA.GER", "MSGID-2=3A240=2F5.1_abc@FIDONET.ORG", "2:240/5.1 abc"},
        {"", "1234@meinebox.zer", "<1234@meinebox.zer> 4ae70c8f"},
        {"", "MSGID_2=3A240=2F5_1a2b3c4d9@fidonet.org",
         "<MSGID_2=3A240=2F5_1a2b3c4d9@fidonet.org> 43b73d95"},
        {"", "msgid_2=3A240=2F5_1a2b3c4d@fidonet.org",
         "<msgid_2=3A240=2F5_1a2b3c4d@fidonet.org> 0c567902"},
        {"", "MSGID_2=3A240=2F5_1a2b3c4d@other.org",
         "<MSGID_2=3A240=2F5_1a2b3c4d@other.org> efbba7d8"},
        {"", "ohne at", "\"<ohne at>\" 9fa7ae9a"},
        {"", "mit\"quote@box", "\"<mit\"quote@box>\" 53c61df8"},
        {"", "ohneat", "<ohneat> c7c4e633"},
        {"AREA.A", "1@box", "<1@box> 4bcbcd70"},
        {"AREA.B", "1@box", "<1@box> d2c29cca"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(convertMessageId(c.area, c.id), c.expected);
    }
}

// Decoding works in place. An equals sign without two hex digits behind it is dropped alone and
// the rest stays: a=Zb gives aZb.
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
