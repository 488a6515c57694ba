/*
 * Drives the help source compiler with a German sample and with small broken sources. Parsing
 * yields topics of paragraphs and links, with source line numbers beside them, or a list of
 * errors; compiling goes on to a file image. The one sample serves several tests: its parsed form
 * is spelled out by hand, its image must not depend on line ends or a byte order mark, and the
 * image is written to a scratch file and read back to be matched with the parse.
 */
#include "help_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_file.h"
#include "scratch_dir.h"

namespace {

// The line numbers, offsets and paragraphs expected below are counted from this text, so a change
// here shifts them. Its links point forwards and backwards, by name and by number, and the
// semicolon inside @verbatim is text, not a comment.
const char* const SampleSource =
    "; Kommentar\n"
    "@topic Index = 99\n"
    "#1Titel#!\n"
    "\n"
    "Erste Zeile\n"
    "  zweite Zeile mit {Ziel Text|ziel}.  \n"
    "- Punkt eins\n"
    "- Punkt {zwei|0x10}\n"
    "\n"
    "\n"
    "Nach zwei Leerzeilen.\n"
    "@verbatim\n"
    "  A\tB \xC3\xA4\n"
    ";kein Kommentar\n"
    "@end\n"
    "@@Klammeraffe {{ und }\n"
    "\n"
    "@topic ziel = 20001\n"
    "Text mit \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F und {Index|INDEX}.\n"
    "@topic 16\n"
    "\n"
    "\n"
    "@topic 0xFF10\n"
    "\tTab\tim Text.\n";

std::vector<CompiledTopic> Parse(const std::string& source) {
    std::vector<CompiledTopic> topics;
    std::vector<SourceError> errors;
    // Errors become test failures, yet the topics are returned either way, so a caller must check
    // their count before indexing.
    EXPECT_TRUE(ParseHelpSource(source, topics, errors));
    for (const SourceError& error : errors) {
        ADD_FAILURE() << "line " << error.line << ": " << error.message;
    }
    return topics;
}

struct ExpectedLink {
    uint16_t target;
    uint16_t offset;
    uint8_t length;
};

void ExpectTopic(const HelpFileTopic& topic, uint16_t context,
                 const std::vector<HelpParagraph>& paragraphs,
                 const std::vector<ExpectedLink>& links) {
    SCOPED_TRACE(context);
    EXPECT_EQ(topic.context, context);
    ASSERT_EQ(topic.paragraphs.size(), paragraphs.size());
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(topic.paragraphs[i].wrap, paragraphs[i].wrap);
        EXPECT_EQ(topic.paragraphs[i].text, paragraphs[i].text);
    }
    ASSERT_EQ(topic.links.size(), links.size());
    for (size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(topic.links[i].target, links[i].target);
        EXPECT_EQ(topic.links[i].offset, links[i].offset);
        EXPECT_EQ(topic.links[i].length, links[i].length);
    }
}

TEST(HelpSourceTest, TranslatesTopicsParagraphsAndLinks) {
    const std::vector<CompiledTopic> topics = Parse(SampleSource);
    ASSERT_EQ(topics.size(), 4u);
    // Link offsets count from 1 across the paragraphs of a topic, with carriage returns and colour
    // codes included. The first two paragraphs have 10 and 1 characters and 29 stand before Ziel,
    // so the link starts at 10 + 1 + 29 + 1 = 41. The blank inside it turns into 0xFF, the
    // no-break space of code page 437, and counts in its length of 9. In the verbatim paragraph
    // the tab after three columns becomes five blanks, up to column 8.
    ExpectTopic(topics[0].topic, 99,
                {{true, "#1Titel#!\r"},
                 {false, "\r"},
                 {true, "Erste Zeile zweite Zeile mit Ziel\xFFText.\r"},
                 {true, "- Punkt eins\r"},
                 {true, "- Punkt zwei\r"},
                 {false, "\r\r"},
                 {true, "Nach zwei Leerzeilen.\r"},
                 {false, "  A     B \x84\r;kein Kommentar\r"},
                 {true, "@Klammeraffe { und }\r"}},
                {{20001, 41, 9}, {16, 73, 4}});
    EXPECT_EQ(topics[0].line, 2);
    EXPECT_EQ(topics[0].paragraphLines, (std::vector<int>{3, 5, 5, 7, 8, 11, 11, 13, 16}));
    ExpectTopic(topics[1].topic, 20001, {{true, "Text mit \x84\x94\x81\xE1 und Index.\r"}},
                {{99, 19, 5}});
    // Blank lines alone leave a topic without paragraphs. In the topic after it, the leading tab
    // is dropped and the inner one becomes a single blank.
    ExpectTopic(topics[2].topic, 16, {}, {});
    ExpectTopic(topics[3].topic, 0xFF10, {{true, "Tab im Text.\r"}}, {});
}

TEST(HelpSourceTest, LineEndsAndByteOrderMarkDoNotMatter) {
    std::string crlf;
    for (const char* c = SampleSource; *c != '\0'; ++c) {
        if (*c == '\n') {
            crlf += '\r';
        }
        crlf += *c;
    }
    std::string expected;
    std::string withMark;
    std::vector<SourceError> errors;
    ASSERT_TRUE(CompileHelpSource(SampleSource, expected, errors));
    for (const std::string& source : {crlf, "\xEF\xBB\xBF" + std::string(SampleSource)}) {
        std::string image;
        ASSERT_TRUE(CompileHelpSource(source, image, errors));
        EXPECT_EQ(image, expected);
    }
}

TEST(HelpSourceTest, ReportsBadInputWithItsLine) {
    const std::string longWord(79, 'w');
    std::string manyCodes;
    // 180 characters that take up no column: 78 visible ones pass the column limit, but 78 + 180 =
    // 258 exceeds the limit of 255 characters.
    for (int i = 0; i < 90; ++i) {
        manyCodes += "#1";
    }
    struct Case {
        const char* name;
        std::string source;
        int line;
        std::string message;
    };
    // Each source must give exactly one error, so a bad line may not set off follow-up messages.
    // An unclosed @verbatim is reported at its opening line, a double definition at the later one.
    // Character positions count from 1, which puts the stray byte after Gr at 3; that literal is
    // split before the e, which would otherwise be read as part of the hex escape.
    const std::vector<Case> cases = {
        {"unknown link target", "@topic 1\nSiehe {dort|nirgends}.\n", 2,
         "unknown link target \"nirgends\""},
        {"unknown context as target", "@topic 1\n\nSiehe {dort|5}.\n", 3,
         "unknown link target \"5\""},
        {"context defined twice", "@topic a = 1\n@topic b = 0x1\n", 2,
         "context 1 is defined twice (first at line 1)"},
        {"name defined twice", "@topic abc = 1\n@topic ABC = 2\n", 2,
         "topic name \"ABC\" is defined twice (first at line 1)"},
        {"verbatim line too long", "@topic 1\n@verbatim\n" + std::string(79, 'v') + "\n@end\n", 3,
         "line too long: 79 columns, at most 78"},
        {"verbatim line too long with colour codes",
         "@topic 1\n@verbatim\n" + std::string(78, 'v') + manyCodes + "\n@end\n", 3,
         "line too long: 258 characters with colour codes, at most 255"},
        {"word too long", "@topic 1\nText " + longWord + " Text\n", 2,
         "word of 79 columns does not fit a line"},
        {"# without a colour", "@topic 1\nNummer #x\n", 2, "\"#\" must begin a colour code"},
        {"# at the end", "@topic 1\nEnde #\n", 2, "\"#\" must begin a colour code"},
        {"link not closed", "@topic 1\nSiehe {dort|1\n", 2, "not closed"},
        {"link without target", "@topic 1\nSiehe {dort}\n", 2, "link without target"},
        {"link without text", "@topic 1\nSiehe { |1}\n", 2, "needs a text and a target"},
        {"colour code in a link", "@topic 1\nSiehe {#1dort|1}\n", 2, "no \"#\""},
        {"link text too long", "@topic 1\n{" + std::string(256, 'l') + "|1}\n", 2,
         "link text of 256 characters"},
        {"text before the first topic", "; Kopf\nHallo\n@topic 1\n", 2, "text outside a topic"},
        {"verbatim before the first topic", "@verbatim\n@end\n@topic 1\n", 1,
         "text outside a topic"},
        {"unknown directive", "@topic 1\n@topc 2\n", 2, "unknown directive \"@topc\""},
        {"@end without @verbatim", "@topic 1\n@end\n", 2, "@end without @verbatim"},
        {"@verbatim not closed", "@topic 1\n@verbatim\nText\n", 2, "not closed by @end"},
        {"context too large", "@topic 65536\n", 1, "@topic needs a context number"},
        {"context not a number", "@topic eins\n", 1, "@topic needs a context number"},
        {"name without a number", "@topic eins =\n", 1, "@topic needs a context number"},
        {"bad name", "@topic 9x = 5\n", 1, "a topic name begins with a letter"},
        {"not UTF-8",
         "@topic 1\nGr\xFC\xDF"
         "e\n",
         2, "character 3 is not UTF-8"},
        {"not in code page 437", "@topic 1\n\xE2\x82\xAC 5\n", 2,
         "character 1 (U+20AC) has no code page 437 form"},
        {"control character", "@topic 1\nA\x01\n", 2, "(U+0001) has no code page 437 form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CompiledTopic> topics;
        std::vector<SourceError> errors;
        EXPECT_FALSE(ParseHelpSource(c.source, topics, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].line, c.line);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
}

TEST(HelpSourceTest, ReportsEveryErrorInLineOrder) {
    const std::string source =
        "@topic 1\n"
        "{a|fehlt}\n"
        "Nummer #x\n"
        "@topic 1\n"
        "@topic 2\n"
        "{b|auch}\n";
    std::vector<CompiledTopic> topics;
    std::vector<SourceError> errors;
    EXPECT_FALSE(ParseHelpSource(source, topics, errors));
    std::vector<int> lines;
    for (const SourceError& error : errors) {
        lines.push_back(error.line);
    }
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 6}));
}

TEST(HelpSourceTest, AcceptsTheLimitsThemselves) {
    // 76 letters and the xy added below make 78 columns; the four characters of #1 and #! count
    // for none.
    std::string longLine(76, 'v');
    const std::string source = "@topic 1\n" + std::string(78, 'w') + "\n@verbatim\n" +
                               std::string(78, 'v') + "\n#1" + longLine + "#!xy\n@end\n{" +
                               std::string(78, 'l') + "|1}\n";
    Parse(source);
}

TEST(HelpSourceTest, ParagraphsBeyondTheUnpackedLengthAreRefused) {
    std::string source = "@topic 1\n";
    const std::string line(69, 'p');
    for (int i = 0; i < 1000; ++i) {
        source += line.substr(0, 60) + " " + line.substr(0, 8) + "\n";
    }
    std::vector<CompiledTopic> topics;
    std::vector<SourceError> errors;
    EXPECT_FALSE(ParseHelpSource(source, topics, errors));
    ASSERT_FALSE(errors.empty());
    // 70 characters per line with the joining blank: line 937 would pass 65535.
    EXPECT_EQ(errors[0].line, 2 + 936);
    EXPECT_NE(errors[0].message.find("paragraph too long"), std::string::npos);
}

TEST(HelpSourceTest, ContextNumbers) {
    struct Case {
        const char* text;
        bool ok;
        uint16_t value;
    };
    // 65535 is the largest value 16 bits hold. The long row of nines exceeds 64 bits as well, so
    // an overflow must not wrap round to an accepted number. A hex prefix in either case and
    // leading zeros are accepted; a sign, a bare 0x and trailing letters are not.
    for (const Case& c :
         {Case{"0", true, 0}, Case{"65535", true, 65535}, Case{"0xFF10", true, 0xFF10},
          Case{"0Xff14", true, 0xFF14}, Case{"65536", false, 0}, Case{"0x10000", false, 0},
          Case{"", false, 0}, Case{"0x", false, 0}, Case{"-1", false, 0}, Case{"12a", false, 0},
          Case{"0000001", true, 1}, Case{"99999999999999999999", false, 0}}) {
        SCOPED_TRACE(c.text);
        uint16_t value = 0;
        EXPECT_EQ(ParseContextNumber(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

using HelpCompileTest = ScratchDir;

TEST_F(HelpCompileTest, CompiledFileReadsBackAsTheSource) {
    std::string image;
    std::vector<SourceError> errors;
    ASSERT_TRUE(CompileHelpSource(SampleSource, image, errors));
    writeFile("sample.hlp", image);
    platform::InputFile stream;
    ASSERT_TRUE(stream.open(path("sample.hlp")));
    HelpFile file;
    ASSERT_TRUE(file.Open(std::move(stream)));
    // What the file returns for a context must agree with the parse in wrap flags, texts and
    // links, including topic 16, which has no paragraphs.
    for (const CompiledTopic& compiled : Parse(SampleSource)) {
        std::unique_ptr<HelpTopic> topic = file.GetTopic(compiled.topic.context);
        std::vector<ExpectedLink> links;
        for (const HelpLink& link : compiled.topic.links) {
            links.push_back({link.target, link.offset, link.length});
        }
        ExpectTopic(HelpFileTopic{compiled.topic.context, topic->Paragraphs(), topic->Links()},
                    compiled.topic.context, compiled.topic.paragraphs, links);
    }
}

}  // namespace
