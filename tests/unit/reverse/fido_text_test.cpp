/*
 * Checks how a Fido message text is split: into lines by their line ends, into kludges that leave
 * the body, and, for echomail, into a trailer of tear line, origin line and SEEN-BY lines.
 * splitFidoText fills a FidoText, whose body is the range of lines from bodyFirst up to bodyEnd;
 * the kludge lookups then work on the kludges it collected. One test compares splitFidoText with
 * splitFidoTextPortable on generated texts, so both have to change together.
 */
#include "reverse/fido_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The body as lines, each with "|" behind it when it has a line end that the body keeps.
std::vector<std::string> bodyLines(const FidoText& text) {
    // The body is a half-open range, so bodyFirst equal to bodyEnd gives an empty result, as for
    // an empty text.
    std::vector<std::string> lines;
    for (size_t i = text.bodyFirst; i < text.bodyEnd; ++i) {
        // dropLastLineEnd concerns the last body line alone: the line end in front of a trailer
        // goes with the trailer. "Text\r---\r" in echomail gives "Text", while "Text\r\r" without
        // a trailer gives "Text|" and "|".
        const bool keepsEnd =
            text.lines[i].ended && !(i + 1 == text.bodyEnd && text.dropLastLineEnd);
        lines.push_back(std::string(text.lines[i].text) + (keepsEnd ? "|" : ""));
    }
    return lines;
}

std::vector<std::string> kludgeTexts(const FidoText& text) {
    return std::vector<std::string>(text.kludges.begin(), text.kludges.end());
}

TEST(FidoTextTest, LineEnds) {
    // CR LF counts as one line end, but LF CR as two, with an empty line between them. A line end
    // at the end of the text opens no further line, and text behind the last line end is still a
    // line.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR", "a\rb\r", {"a|", "b|"}},
        {"CR LF", "a\r\nb\r\n", {"a|", "b|"}},
        {"lone LF", "a\nb\n", {"a|", "b|"}},
        {"LF CR is two line ends", "a\n\rb", {"a|", "|", "b"}},
        {"two CRs give an empty line", "a\r\rb", {"a|", "|", "b"}},
        {"last line without end", "a\rb", {"a|", "b"}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FidoText text;
        splitFidoText(c.text, text);
        EXPECT_FALSE(text.isEchomail);
        EXPECT_EQ(bodyLines(text), c.lines);
    }
}

TEST(FidoTextTest, AreaLineAndKludgesAnywhere) {
    // The AREA line counts only as the first line, with or without 01 in front and in either case;
    // its tag loses the blanks and tabs around it and is put in upper case. Kludges are taken out
    // wherever they stand and are stored without their 01. One literal is split behind "\x01"
    // because the A that follows would be read as part of the hex escape.
    struct Case {
        const char* name;
        std::string text;
        bool echomail;
        const char* areaTag;
        std::vector<std::string> kludges;
        std::vector<std::string> lines;
    } cases[] = {
        {"lower-case AREA line",
         "area: flea.ger \r\x01MSGID: 1 2\rText\r",
         true,
         "FLEA.GER",
         {"MSGID: 1 2"},
         {"Text|"}},
        {"AREA line behind 01",
         "\x01"
         "AREA:\tFLEA.GER\t\rText",
         true,
         "FLEA.GER",
         {},
         {"Text"}},
        {"AREA line further down",
         "Text\rAREA:FLEA.GER\r",
         false,
         "",
         {},
         {"Text|", "AREA:FLEA.GER|"}},
        {"kludge in the body",
         "\x01INTL 2:240/5 2:240/1\rEins\r\x01TOPT 3\rZwei\r",
         false,
         "",
         {"INTL 2:240/5 2:240/1", "TOPT 3"},
         {"Eins|", "Zwei|"}},
        {"netmail keeps a trailer",
         "Text\r--- X\r * Origin: Y (2:240/7)\rSEEN-BY: 1\r",
         false,
         "",
         {},
         {"Text|", "--- X|", " * Origin: Y (2:240/7)|", "SEEN-BY: 1|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FidoText text;
        splitFidoText(c.text, text);
        EXPECT_EQ(text.isEchomail, c.echomail);
        EXPECT_EQ(text.areaTag, c.areaTag);
        EXPECT_EQ(kludgeTexts(text), c.kludges);
        EXPECT_EQ(bodyLines(text), c.lines);
        // Holds for the netmail with an origin line too: outside echomail such a line is plain
        // text.
        EXPECT_FALSE(text.hasOrigin);
    }
}

TEST(FidoTextTest, EchomailTrailer) {
    // Three dashes make a tear line only when a blank or the line end follows, so "----------"
    // stays in the body. The address is taken from the last parentheses of the origin line, which
    // leaves "Foo (bar) BBS" whole; without them all of the trimmed line is origin text. Empty
    // lines behind the trailer vanish with it, but one in front of it stays: "Hallo\r\r--- X"
    // keeps "Hallo|" and an empty last line.
    struct Case {
        const char* name;
        std::string body;  // behind the AREA line
        std::vector<std::string> lines;
        bool hasTear;
        const char* tearText;
        bool hasOrigin;
        const char* originText;
        const char* originAddress;
    } cases[] = {
        {"tear, origin, SEEN-BY and PATH",
         "Hallo\r\r--- X\r * Origin: Y (2:240/7)\rSEEN-BY: 240/1 7\r\x01PATH: 240/7\r",
         {"Hallo|", ""},
         true,
         "X",
         true,
         "Y",
         "2:240/7"},
        {"parentheses in the origin text",
         "Text\r * Origin: Foo (bar) BBS (2:240/5@fidonet)\r",
         {"Text"},
         false,
         "",
         true,
         "Foo (bar) BBS",
         "2:240/5@fidonet"},
        {"origin without address",
         "Text\r * Origin: Nur Text  \r",
         {"Text"},
         false,
         "",
         true,
         "Nur Text",
         ""},
        {"dashes are no tear line",
         "Text\r----------\r * Origin: Y (1:2/3)\r",
         {"Text|", "----------"},
         false,
         "",
         true,
         "Y",
         "1:2/3"},
        {"bare tear line",
         "Text\r---\r * Origin: Y (1:2/3)\r",
         {"Text"},
         true,
         "",
         true,
         "Y",
         "1:2/3"},
        {"SEEN-BY without origin",
         "Text\r\rseen-by: 240/1\rSEEN-BY: 240/5\r\r",
         {"Text|", ""},
         false,
         "",
         false,
         "",
         ""},
        {"empty lines behind the origin",
         "Text\r * Origin: Y (1:2/3)\r\r\r",
         {"Text"},
         false,
         "",
         true,
         "Y",
         "1:2/3"},
        {"no trailer", "Text\r\r", {"Text|", "|"}, false, "", false, "", ""},
        {"origin only", " * Origin: Y (1:2/3)\r", {}, false, "", true, "Y", "1:2/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The AREA line makes the text echomail; without it the trailer would stay in the body.
        const std::string whole = "AREA:FLEA.GER\r" + c.body;
        FidoText text;
        splitFidoText(whole, text);
        EXPECT_TRUE(text.isEchomail);
        EXPECT_EQ(bodyLines(text), c.lines);
        EXPECT_EQ(text.hasTear, c.hasTear);
        EXPECT_EQ(text.tearText, c.tearText);
        EXPECT_EQ(text.hasOrigin, c.hasOrigin);
        EXPECT_EQ(text.originText, c.originText);
        EXPECT_EQ(text.originAddress, c.originAddress);
    }
}

// Where the processor has a wider way of copying lines, it splits every text as the portable one
// does: texts of every length around the 64-byte blocks, with line ends, control bytes, kludges
// and a trailer at every place.
TEST(FidoTextTest, EveryWaySplitsTheSame) {
    // The runs of 63 and 64 bytes shift what follows against the 64-byte blocks, by one place or
    // by none, so that line ends and kludges also fall on both sides of a block's edge.
    const std::string pieces[] = {"\r",
                                  "\n",
                                  "\r\n",
                                  "\x01PID: x\r",
                                  "\t",
                                  "\x1B",
                                  "a",
                                  "\x84",
                                  std::string(63, 'b'),
                                  std::string(64, 'c'),
                                  "\r--- T\r * Origin: O (2:240/7)\rSEEN-BY: 240/1\r"};
    // A fixed seed gives the same texts in each run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (int round = 0; round < 3000; ++round) {
        std::string text = round % 2 == 0 ? "AREA:FLEA.GER\r" : "";
        // Gives 0 to 16 pieces. As 2 and 17 have no common factor, each count turns up both with
        // and without the AREA line within 34 rounds.
        const int count = round % 17;
        for (int i = 0; i < count; ++i) {
            // The unsigned product wraps around at 32 bits, which is well defined. The lowest bits
            // of such a generator repeat after a few steps, so the choice uses the upper half.
            seed = seed * 1103515245u + 12345u;
            text += pieces[(seed >> 16) % std::size(pieces)];
        }
        SCOPED_TRACE(text);
        FidoText wide;
        FidoText portable;
        splitFidoText(text, wide);
        splitFidoTextPortable(text, portable);
        ASSERT_EQ(wide.kludges, portable.kludges);
        ASSERT_EQ(bodyLines(wide), bodyLines(portable));
        // Must hold before the loop, which uses the index of one list for both.
        ASSERT_EQ(wide.lines.size(), portable.lines.size());
        for (size_t i = 0; i < wide.lines.size(); ++i) {
            ASSERT_EQ(wide.lines[i].hasDroppedBytes, portable.lines[i].hasDroppedBytes) << i;
            ASSERT_EQ(wide.lines[i].bodyOffset, portable.lines[i].bodyOffset) << i;
        }
        // Compares just the bytes that plainBodySize covers, not what the buffer may hold behind
        // them; different sizes fail as well.
        ASSERT_EQ(std::string_view(wide.plainBody).substr(0, wide.plainBodySize),
                  std::string_view(portable.plainBody).substr(0, portable.plainBodySize));
        ASSERT_EQ(wide.originText, portable.originText);
        ASSERT_EQ(wide.areaTag, portable.areaTag);
    }
}

TEST(FidoTextTest, KludgesByKeyword) {
    FidoText text;
    splitFidoText(
        "\x01MSGID: 2:240/5 1\r\x01msgid: zweite\r\x01TZUTC 0100\r\x01MSGIDX: no\r"
        "\x01PID:\r\x01Via 2:240/1\r",
        text);
    // Case does not count, so "msgid: zweite" matches too, but the first match wins.
    EXPECT_EQ(findKludge(text, "MSGID"), "2:240/5 1");
    EXPECT_EQ(findKludge(text, "TZUTC"), "0100");
    // A keyword with nothing behind its colon is found with an empty value. That differs from a
    // missing one, such as REPLY below, which gives no value at all.
    EXPECT_EQ(findKludge(text, "PID"), "");
    EXPECT_EQ(findKludge(text, "VIA"), "2:240/1");
    // The keyword has to end where the colon or blank begins; a longer word that starts with it is
    // another kludge.
    EXPECT_FALSE(kludgeValue("MSGIDX: no", "MSGID"));
    EXPECT_FALSE(findKludge(text, "REPLY"));
    // Without a colon or blank behind it even the exact keyword gives no value.
    EXPECT_FALSE(kludgeValue("PATH", "PATH"));
    EXPECT_EQ(kludgeValue("PATH:   240/1", "PATH"), "240/1");
}

// A kludge's kind is what kludgeValue finds for the keyword: the keyword in either case, then a
// colon or a blank. The split's kinds and a lookup by kind agree with a lookup by text.
TEST(FidoTextTest, KludgeKindsAgreeWithTheKeywords) {
    // Several cases differ from a keyword by one letter or by the separator: "TZUTCINFOS" against
    // TZUTCINFO, "MSG" against MSGID, and "MSGID" without a colon, which is Other.
    const struct {
        const char* kludge;
        KludgeKind kind;
    } cases[] = {
        {"MSGID: 2:240/5 1", KludgeKind::Msgid},
        {"msgid 2:240/5 1", KludgeKind::Msgid},
        {"MSGID:", KludgeKind::Msgid},
        {"MSGID", KludgeKind::Other},
        {"MSGIDX: 1", KludgeKind::Other},
        {"MSG: 1", KludgeKind::Other},
        {"Via 2:240/1", KludgeKind::Via},
        {"VIA: 2:240/1", KludgeKind::Via},
        {"TZUTC: 0100", KludgeKind::Tzutc},
        {"TZUTCINFO: 0100", KludgeKind::TzutcInfo},
        {"TZUTCINFOS: 1", KludgeKind::Other},
        {"INTL 2:240/5 2:240/7", KludgeKind::Intl},
        {"FMPT 3", KludgeKind::Fmpt},
        {"TOPT 3", KludgeKind::Topt},
        {"REPLY: x 1", KludgeKind::Reply},
        {"PID: GoldED", KludgeKind::Pid},
        {"PATH: 240/1", KludgeKind::Path},
        {"CHRS: LATIN-1 2", KludgeKind::Chrs},
        {"CHARSET: UTF-8", KludgeKind::Charset},
        {"CODEPAGE: 850", KludgeKind::Codepage},
        {"ORIGID: x", KludgeKind::Origid},
        {"FLAGS RRQ", KludgeKind::Flags},
        {"X-Evil: a", KludgeKind::Other},
        {"", KludgeKind::Other},
        {": 1", KludgeKind::Other},
        {"CODEPAGES: 1", KludgeKind::Other},
    };
    const char* const keywords[] = {"MSGID", "Via",     "TZUTC",    "TZUTCINFO", "INTL",
                                    "FMPT",  "TOPT",    "REPLY",    "PID",       "PATH",
                                    "CHRS",  "CHARSET", "CODEPAGE", "ORIGID",    "FLAGS"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kludge);
        EXPECT_EQ(kludgeKind(c.kludge), c.kind);
        FidoText text;
        const std::string packed = std::string("\x01") + c.kludge + "\r";
        splitFidoText(packed, text);
        // Also true of the empty kludge, a line of 01 alone: it still gets an entry, of the kind
        // Other.
        ASSERT_EQ(text.kludgeKinds.size(), 1u);
        EXPECT_EQ(text.kludgeKinds[0], c.kind);
        for (const char* keyword : keywords) {
            SCOPED_TRACE(keyword);
            // Each kludge is looked up under all the keywords, so the ones that do not fit must
            // give no value both ways.
            EXPECT_EQ(findKludge(text, keyword), kludgeValue(c.kludge, keyword));
        }
    }
}

}  // namespace
