/*
 * Follows a Fido message on its way to ZConnect text: the packed text is split into kludges, body
 * and trailer, a character set is chosen from the kludges, a ZcMessage is filled, and the writer
 * puts it into a file whose bytes the tests compare. Splitting, filling, body conversion and
 * writing can also be checked apart, with a ZcMessage or a FidoText built by hand. Expected GATE,
 * ROT and fallback ORG values are those setUpTestGateway puts into the shared gatewayConfig.
 */
#include "reverse/zc_writer.h"

#include "reverse_fixture.h"

namespace {

class ZcWriterTest : public ReverseTest {
protected:
    // The file is created truncated, so a second call in one test does not see the bytes of the
    // first.
    std::string written(const ZcMessage& message) {
        {
            // The inner block ends the life of the output file before it is read back; a read
            // while it lives could miss bytes not yet handed over.
            platform::OutputFile out(platform::createTruncated("buffer"));
            // EXPECT, not ASSERT: ASSERT returns without a value, which does not compile in a
            // function returning a string.
            EXPECT_TRUE(writeZcMessage(out, message));
        }
        return readFile("buffer");
    }

    // Fills a message from a packed message with this text.
    ZcMessage filled(const std::string& text, uint16_t attribute = 0) {
        // Starts from an empty message, since one test calls this several times and must not
        // inherit the attribute or text of the call before.
        packed_ = PackedFidoMessage{};
        packed_.attribute = attribute;
        // The control byte inside the subject has to vanish: the tests expect "Betreff".
        packed_.subject = "Be\x01treff";
        packed_.text = text;
        splitFidoText(packed_.text, text_);
        ZcMessage message;
        message.reset();
        CharsetConverter converter;
        // Needs the split first, as the character set is chosen from the kludges it found.
        fillZcMessage(message, packed_, text_, chooseCharset(text_.kludges), converter);
        return message;
    }

    // Overwritten by the next call of filled; the tests check each message before they fill
    // another.
    PackedFidoMessage packed_;
    FidoText text_;
};

// The headers come in alphabetical order, whatever was set. gate and rot are not assigned here,
// yet both stand in the output with the test gateway's values.
TEST_F(ZcWriterTest, WritesEveryHeaderInItsOrder) {
    ZcMessage m;
    m.reset();
    m.abs = "Hugo_Hase@f7.n240.z2.fidonet.org (Hugo Hase)";
    m.bet = "Betreff";
    m.bez = "MSGID_2=3A240=2F7_00000001@fidonet.org";
    m.eb = true;
    m.eda = "19960305060809W+1";
    m.emp = "/FIDO/FLEA_GER";
    m.fTo = "Karl";
    m.mailer = "Tosser 1.0";
    m.mid = "MSGID_2=3A240=2F7_00000002@fidonet.org";
    m.org = "Erna BBS";
    m.statEb = true;
    // Each entry gets a header line of its own, in the order of the list.
    m.carried = {"TID: Tosser", "RESCANNED"};
    // LEN counts the bytes with their line ends: "Hallo" and CR LF are 7, "Welt" and CR LF are 6,
    // together 13.
    m.body = "Hallo\r\nWelt\r\n";
    EXPECT_EQ(written(m),
              "ABS: Hugo_Hase@f7.n240.z2.fidonet.org (Hugo Hase)\r\n"
              "BET: Betreff\r\n"
              "BEZ: MSGID_2=3A240=2F7_00000001@fidonet.org\r\n"
              "EB:\r\n"
              "EDA: 19960305060809W+1\r\n"
              "EMP: /FIDO/FLEA_GER\r\n"
              "F-TO: Karl\r\n"
              "GATE: FIDO FG MEINEBOX.ZER [BRISOLT vom 29.04.1996]\r\n"
              "LEN: 13\r\n"
              "MAILER: Tosser 1.0\r\n"
              "MID: MSGID_2=3A240=2F7_00000002@fidonet.org\r\n"
              "ORG: Erna BBS\r\n"
              "ROT: testgate\r\n"
              "STAT: EB\r\n"
              "X-FTN-KLUDGE: TID: Tosser\r\n"
              "X-FTN-KLUDGE: RESCANNED\r\n"
              "\r\n"
              "Hallo\r\nWelt\r\n");
}

// Headers without a value disappear, but BET stays with an empty value, LEN says 0, and the empty
// line still closes the header.
TEST_F(ZcWriterTest, LeavesOutEmptyOptionalHeaders) {
    ZcMessage m;
    m.reset();
    m.abs = "a@b";
    m.eda = "19960305060809W+1";
    m.emp = "c@d";
    m.mid = "1@b";
    EXPECT_EQ(written(m),
              "ABS: a@b\r\nBET: \r\nEDA: 19960305060809W+1\r\nEMP: c@d\r\n"
              "GATE: FIDO FG MEINEBOX.ZER [BRISOLT vom 29.04.1996]\r\nLEN: 0\r\nMID: 1@b\r\n"
              "ROT: testgate\r\n\r\n");
}

TEST_F(ZcWriterTest, BodiesInCrLfLinesWithoutControlBytes) {
    struct Case {
        const char* name;
        std::string text;
        // A last line without an end gets none: "d" stays "d". Of the two line ends before the
        // tear line one belongs to the trailer, so "Hallo\r\r--- X" leaves a single CR LF.
        std::string body;
    } cases[] = {
        {"CR lines", "Hallo\rWelt\r", "Hallo\r\nWelt\r\n"},
        {"mixed line ends", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
        {"tab stays, 01 0C 1A go",
         "a\tb\x01"
         "c\x0C\x1A\x7F\r",
         "a\tbc\x7F\r\n"},
        {"kludges and trailer are no body",
         "AREA:FLEA.GER\r\x01MSGID: 1 2\rHallo\r\r--- X\r * Origin: Y (2:240/7)\rSEEN-BY: 1\r",
         "Hallo\r\n"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FidoText text;
        splitFidoText(c.text, text);
        std::string body;
        convertFidoBody(text, Charset::Cp437, body);
        EXPECT_EQ(body, c.body);
    }
}

// A converted body gives each line as the set's text conversion gives it, less the control
// bytes that some characters become in code page 437 (the paragraph sign is 15 hex), for lines
// shorter and longer than the conversion's blocks and at every place in them; in sets of one byte
// per character and in UTF-8.
TEST_F(ZcWriterTest, ConvertedBodiesDropWhatBecomesAControlByte) {
    struct Set {
        Charset charset;
        std::string_view paragraph, umlaut, pilcrow;
    };
    // In Cp850 these bytes are other characters, A7 for instance º. The test holds nevertheless,
    // because its expectation is computed from the same bytes in the same set. In UTF-8 each sign
    // takes two bytes, so a line has more bytes than its length in characters.
    const Set sets[] = {{Charset::Latin1, "\xA7", "\xE4", "\xB6"},
                        {Charset::Cp850, "\xA7", "\xE4", "\xB6"},
                        {Charset::Cp1252, "\xA7", "\xE4", "\xB6"},
                        {Charset::Utf8, "\xC2\xA7", "\xC3\xA4", "\xC2\xB6"}};
    CharsetConverter reference;
    for (const Set& set : sets) {
        // Lengths just below, at and above 16 and 64, where an error at a block's edge would show.
        for (size_t length : {2u, 15u, 16u, 17u, 63u, 64u, 65u, 130u, 200u}) {
            // Steps of 7 shift the place within a block each time: at length 130 the 19 places
            // from 0 to 126 reach all 16 offsets of a 16-byte block.
            for (size_t at = 0; at < length; at += 7) {
                SCOPED_TRACE(testing::Message()
                             << static_cast<int>(set.charset) << " " << length << " " << at);
                std::string line;
                for (size_t i = 0; i < length; ++i) {
                    // The last place alternates between a raw control byte and a character that
                    // becomes one (the pilcrow is 14 hex in code page 437). As the length is at
                    // least 2, the 01 byte never begins a line, where it would mark a kludge.
                    if (i + 1 == length) {
                        line += at % 2 == 0 ? std::string_view("\x01") : set.pilcrow;
                    } else if (i == length / 2) {
                        // Takes precedence over the paragraph sign: at length 15 and place 7 the
                        // line holds only the umlaut there.
                        line += set.umlaut;
                    } else {
                        line += i == at ? set.paragraph : "a";
                    }
                }
                std::string expected;
                reference.convert(line, set.charset, expected);
                // Without the cast, bytes from 80 hex up would be negative where char is signed,
                // and the converted umlaut would be erased too.
                std::erase_if(expected, [](char c) {
                    return static_cast<unsigned char>(c) < 0x20 && c != '\t';
                });
                // The line once with and once without an end, so both ways of finishing a line are
                // compared.
                std::string text = line + "\r" + line;
                FidoText split;
                splitFidoText(text, split);
                CharsetConverter converter;
                std::string storage;
                EXPECT_EQ(fidoBodyBytes(split, set.charset, converter, storage),
                          expected + "\r\n" + expected);
            }
        }
    }
}

// An echo message, one without a PID and a netmail show where each field comes from and what takes
// precedence. Kludges that feed a field of their own, such as MSGID or TZUTC, are not carried a
// second time.
TEST_F(ZcWriterTest, FillsFromTheFidoMessage) {
    const ZcMessage echo = filled(
        "AREA:FLEA.GER\r\x01PID: Reader 2\r\x01TID: Tosser\r\x01MSGID: 2:240/7 1\r"
        "\x01REPLY: 2:240/7 0\r\x01TZUTC: 0100\r\x01ORIGID: <1@other.gate>\r"
        "\x01RESCANNED\r\x01"
        "CHRS: LATIN-1 2\rText\r--- Tear\r"
        " * Origin: Erna \x02 BBS (2:240/7)\rSEEN-BY: 240/1\r\x01PATH: 240/7\r"
        "\x01Via 2:240/1 @20260101\r",
        0x3000);
    EXPECT_EQ(echo.bet, "Betreff");
    // Only the control byte goes, so its two neighbouring blanks remain; the address in
    // parentheses is cut off.
    EXPECT_EQ(echo.org, "Erna  BBS");
    EXPECT_EQ(echo.mailer, "Reader 2");
    // The attribute 0x3000 has both bits that set eb and statEb in the messages without an area
    // below; in an echo message they count for nothing.
    EXPECT_FALSE(echo.eb);
    EXPECT_FALSE(echo.statEb);
    EXPECT_EQ(echo.carried,
              (std::vector<std::string>{"TID: Tosser", "ORIGID: <1@other.gate>", "RESCANNED"}));
    EXPECT_EQ(echo.body, "Text");
    EXPECT_EQ(echo.gate, "FIDO FG MEINEBOX.ZER [BRISOLT vom 29.04.1996]");
    EXPECT_EQ(echo.rot, "testgate");

    // Without a PID the tear line names the mailer, and an origin line of blanks falls back to the
    // gateway's organisation.
    const ZcMessage tear = filled("AREA:FLEA.GER\rText\r--- Tear 1\r * Origin:  \r");
    EXPECT_EQ(tear.mailer, "Tear 1");
    EXPECT_EQ(tear.org, "Testnetz");

    // Without an AREA line the origin line is ordinary text: it stays in the body and does not
    // supply ORG. The literal is broken after \x01 because C and F would be read as further hex
    // digits.
    const ZcMessage net = filled(
        "\x01"
        "CHRS: CP866 2\r\x01"
        "FLAGS DIR RRQ\rText\r * Origin: X\r");
    EXPECT_EQ(net.org, "Testnetz");
    EXPECT_EQ(net.mailer, "");
    EXPECT_TRUE(net.eb);
    EXPECT_FALSE(net.statEb);
    // CHRS is carried here but not for LATIN-1 above; FLAGS is carried although it has also set
    // eb.
    EXPECT_EQ(net.carried, (std::vector<std::string>{"CHRS: CP866 2", "FLAGS DIR RRQ"}));
    EXPECT_EQ(net.body, "Text\r\n * Origin: X\r\n");

    EXPECT_TRUE(filled("Text\r", 0x1000).eb);
    EXPECT_TRUE(filled("Text\r", 0x2000).statEb);
    // RRQ has to be a word of its own.
    EXPECT_FALSE(filled("\x01"
                        "FLAGS DIRRRQ\rText\r")
                     .eb);
    // Changes the shared settings, so it comes after the checks that expect "Testnetz".
    gatewayConfig.organisation.clear();
    EXPECT_EQ(filled("Text\r").org, "");
}

}  // namespace
