#include "converter/message_id.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "converter/shared/config.h"
#include "converter/shared/crc32.h"

namespace {

std::string hex8(uint32_t value) {
    char text[9];
    snprintf(text, sizeof text, "%08x", value);
    return text;
}

class MessageIdTest : public ::testing::Test {
protected:
    void SetUp() override { gatewayConfig = GatewayConfig{}; }
};

TEST_F(MessageIdTest, Forms) {
    const std::string crcNetmail = hex8(crc32("<1234@meinebox.zer>"));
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

TEST_F(MessageIdTest, AreasGiveDifferentSerials) {
    const std::string a = convertMessageId("AREA.A", "1@box");
    const std::string b = convertMessageId("AREA.B", "1@box");
    EXPECT_NE(a, b);
    EXPECT_EQ(a, "<1@box> " + hex8(crc32("<1@box>AREA.A")));
}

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
