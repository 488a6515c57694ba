#include "help/help_topic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Needs the width to be set beforehand. Lines are requested in ascending order, which
// LineCacheGivesTheSameLinesInAnyOrder relies on as the reference for its jumbled requests.
std::vector<std::string> AllLines(HelpTopic& topic) {
    std::vector<std::string> lines;
    for (int n = 1; n <= topic.NumLines(); ++n) {
        lines.push_back(topic.GetLine(n));
    }
    return lines;
}

HelpTopic OneParagraph(const std::string& text, bool wrap, int width) {
    HelpTopic topic({HelpParagraph{wrap, text}}, {});
    topic.SetWidth(width);
    return topic;
}

using Lines = std::vector<std::string>;

TEST(HelpTopicTest, LaysOutLinesByTheWrapRules) {
    const std::string letters100(100, 'a');
    // 299 letters and the carriage return make 300 characters. The expected pieces of 255 and 43
    // add up to 298, so one letter is in neither line; likewise 255 + 44 is one less than the 300
    // letters b.
    const std::string text300 = std::string(299, 'c') + "\r";
    struct Case {
        const char* name;
        std::string text;
        bool wrap;
        int width;
        Lines lines;
    };
    // A blank within the width stays at the end of its line, but after a word wider than the line
    // it opens the next one: at width 4 the five characters before the blank stay whole and " ef"
    // follows. The literals with \xFF are split because the hexadecimal escape would otherwise
    // take in the "cd" behind it.
    const std::vector<Case> cases = {
        {"a word longer than the width is kept whole up to 80 characters",
         letters100,
         true,
         40,
         {std::string(80, 'a'), std::string(20, 'a')}},
        {"the line breaks after the last blank within the width",
         "abc def",
         true,
         5,
         {"abc ", "def"}},
        {"a carriage return ends a line",
         "eins\rzwei\r\rvier",
         true,
         40,
         {"eins", "zwei", "", "vier"}},
        {"a line that exactly fills the width", "abcde\rfg", true, 5, {"abcde", "fg"}},
        {"the last line is what is left", "ab cd efgh", true, 6, {"ab cd ", "efgh"}},
        {"a paragraph that exactly fills the width", "abcdef", true, 6, {"abcdef"}},
        {"character 255 is no place to break",
         "ab\xFF"
         "cd ef",
         true,
         4,
         {"ab\xFF"
          "cd",
          " ef"}},
        {"a line feed is a place to break", "abc\ndef", true, 5, {"abc\n", "def"}},
        {"lines of an unwrapped paragraph stand as they are",
         "a long line\rnext",
         false,
         4,
         {"a long line", "next"}},
        {"no display line takes more than 256 characters",
         std::string(300, 'b'),
         false,
         40,
         {std::string(255, 'b'), std::string(44, 'b')}},
        {"a line of 299 characters is read in two",
         text300,
         false,
         40,
         {std::string(255, 'c'), std::string(43, 'c')}},
        {"width 0 still moves on", "ab cd", true, 0, {"ab", " cd"}},
        {"negative widths count as 0", "ab cd", true, -3, {"ab", " cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpTopic topic = OneParagraph(c.text, c.wrap, c.width);
        EXPECT_EQ(AllLines(topic), c.lines);
    }
}

TEST(HelpTopicTest, ColourCodesWidenTheLine) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        Lines lines;
    };
    // Codes stay in the text that GetLine returns, and the width grows to make up for them. At
    // width 8, "#1abc #2def ghi" has two codes of two characters, so 12 characters fit. In "abcdef
    // gh #1ij" the code begins after ten characters; if it counted, "abcdef gh " would fit into 10
    // columns and the break would move.
    const std::vector<Case> cases = {
        {"two codes give 4 more columns", "#1abc #2def ghi", 8, {"#1abc #2def ", "ghi"}},
        {"the normal-colour code counts too", "ab#!cd ef", 5, {"ab#!cd ", "ef"}},
        {"## gives one column, then the code", "a##1bc def", 5, {"a##1bc ", "def"}},
        {"a # before a letter gives nothing", "#xab cd", 5, {"#xab ", "cd"}},
        {"codes beyond the width do not count", "abcdef gh #1ij", 8, {"abcdef ", "gh #1ij"}},
        {"small hexadecimal digits are codes too", "#ab cd", 4, {"#ab cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpTopic topic = OneParagraph(c.text, true, c.width);
        EXPECT_EQ(AllLines(topic), c.lines);
    }
}

TEST(HelpTopicTest, BellRingsWhenTheColourScanReachesItsLimit) {
    std::string text = "#1";
    for (int i = 0; i < 60; ++i) {
        text += "word ";
    }
    int rings = 0;
    struct Case {
        int width;
        int expectedRings;
    };
    // The result changes between widths 198 and 199; with the two columns that "#1" adds, that is
    // between 200 and 201.
    for (const Case& c : {Case{250, 1}, Case{199, 1}, Case{198, 0}, Case{100, 0}}) {
        SCOPED_TRACE(c.width);
        rings = 0;
        HelpTopic topic = OneParagraph(text, true, c.width);
        // The hook holds a reference to rings, so the counter is declared outside the loop, where
        // it outlives the topic.
        topic.SetBell([&rings] { ++rings; });
        topic.GetLine(1);
        EXPECT_EQ(rings, c.expectedRings);
    }
    HelpTopic silent = OneParagraph(text, true, 250);
    EXPECT_FALSE(silent.GetLine(1).empty());  // no hook set: nothing happens
}

TEST(HelpTopicTest, PlaceholderTopics) {
    std::unique_ptr<HelpTopic> none = NoHelpTopic();
    none->SetWidth(40);
    ASSERT_EQ(none->Paragraphs().size(), 1u);
    EXPECT_FALSE(none->Paragraphs()[0].wrap);
    // One line end plus the 29 characters of the message; the empty page below has 1 + 24 = 25.
    EXPECT_EQ(none->Paragraphs()[0].text.size(), 30u);
    EXPECT_EQ(AllLines(*none), (Lines{"", " No help for this topic link."}));
    EXPECT_EQ(none->NumLinks(), 0);

    std::unique_ptr<HelpTopic> empty = EmptyPageTopic();
    empty->SetWidth(40);
    EXPECT_EQ(empty->Paragraphs()[0].text.size(), 25u);
    EXPECT_EQ(AllLines(*empty), (Lines{"", " This helppage is empty."}));
}

// At width 10 the paragraphs give 2, 3, 0 and 2 lines. A carriage return at the end of a paragraph
// closes its line without opening another, so "Titel\r\r" is "Titel" and one empty line, and the
// empty paragraph adds nothing.
HelpTopic SampleTopic() {
    return HelpTopic(
        {
            HelpParagraph{false, "Titel\r\r"},
            HelpParagraph{true, "eins zwei drei vier fuenf\r"},
            HelpParagraph{false, ""},
            HelpParagraph{true, "sechs sieben\r"},
        },
        {});
}

TEST(HelpTopicTest, LinesRunOverAllParagraphs) {
    HelpTopic topic = SampleTopic();
    topic.SetWidth(10);
    EXPECT_EQ(AllLines(topic),
              (Lines{"Titel", "", "eins zwei ", "drei vier ", "fuenf", "sechs ", "sieben"}));
    EXPECT_EQ(topic.GetLine(0), "");
    EXPECT_EQ(topic.GetLine(8), "");
    EXPECT_EQ(HelpTopic().NumLines(), 0);
}

TEST(HelpTopicTest, LineCacheGivesTheSameLinesInAnyOrder) {
    HelpTopic topic = SampleTopic();
    topic.SetWidth(10);
    const Lines expected = AllLines(topic);
    const std::vector<int> requests = {3, 4, 5, 5, 1, 7, 2, 6, 8, 3, 9, 4, 1};
    for (int n : requests) {
        SCOPED_TRACE(n);
        EXPECT_EQ(topic.GetLine(n), n <= 7 ? expected[static_cast<size_t>(n - 1)] : "");
    }
    // A new width drops the cache: the lines follow the new width at once.
    topic.GetLine(5);
    topic.SetWidth(40);
    EXPECT_EQ(topic.GetLine(3), "eins zwei drei vier fuenf");
    EXPECT_EQ(topic.GetLine(4), "sechs sieben");
}

// A topic whose text is "Kopf\r" + "Links: Alpha Beta Gamma Delta\r" + "Ende", with links on
// each word of the second paragraph and on "Ende", at 1-based offsets.
HelpTopic LinkedTopic(std::vector<HelpLink> links) {
    // Offsets run on across paragraphs and count the carriage returns: "Kopf\r" takes 1 to 5, the
    // second paragraph starts at 6, and Alpha, after the seven characters of "Links: ", is at 13.
    return HelpTopic(
        {HelpParagraph{false, "Kopf\r"}, HelpParagraph{true, "Links: Alpha Beta Gamma Delta\r"},
         HelpParagraph{false, "Ende"}},
        std::move(links));
}

TEST(HelpTopicTest, LinkPositionsAcrossParagraphs) {
    const std::vector<HelpLink> links = {
        {1, 1, 4},   // Kopf
        {2, 13, 5},  // Alpha
        {3, 19, 4},  // Beta
        {4, 24, 5},  // Gamma
        {5, 30, 5},  // Delta
        {6, 36, 4},  // Ende
    };
    struct Case {
        int width;
        std::vector<HelpLinkPosition> positions;
    };
    const std::vector<Case> cases = {
        {40, {{0, 1}, {7, 2}, {13, 2}, {18, 2}, {24, 2}, {0, 3}}},
        {12, {{0, 1}, {7, 2}, {0, 3}, {5, 3}, {0, 4}, {0, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        HelpTopic topic = LinkedTopic(links);
        topic.SetWidth(c.width);
        const std::vector<HelpLinkPosition> positions = topic.GetLinkPositions();
        ASSERT_EQ(positions.size(), links.size());
        for (size_t i = 0; i < links.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(positions[i].column, c.positions[i].column);
            EXPECT_EQ(positions[i].line, c.positions[i].line);
            const HelpLinkPlace place = topic.GetLink(static_cast<int>(i + 1));
            EXPECT_EQ(place.column, c.positions[i].column);
            EXPECT_EQ(place.line, c.positions[i].line);
            EXPECT_EQ(place.length, links[i].length);
            EXPECT_EQ(place.target, links[i].target);
            // The link's characters stand at that place of its line.
            const std::string line = topic.GetLine(place.line);
            EXPECT_EQ(line.substr(static_cast<size_t>(place.column), links[i].length),
                      topic.LinkText(static_cast<int>(i + 1)));
        }
    }
}

TEST(HelpTopicTest, DamagedLinksGiveNoPlaceWithoutHarm) {
    // Out of order, offset 0, beyond the text, at the last character, on a carriage return.
    const std::vector<HelpLink> links = {
        {1, 24, 5}, {2, 0, 3}, {3, 500, 9}, {4, 13, 5}, {5, 39, 200}, {6, 5, 1},
    };
    // Link 4 lies before link 1 in the text and comes after a link beyond its end, so a search
    // that just moved forward from link to link would miss it. Offset 5 is the carriage return
    // after "Kopf" and gives column 4, one past the word.
    HelpTopic topic = LinkedTopic(links);
    topic.SetWidth(40);
    const std::vector<HelpLinkPosition> expected = {{18, 2}, {0, 0}, {0, 0},
                                                    {7, 2},  {3, 3}, {4, 1}};
    const std::vector<HelpLinkPosition> positions = topic.GetLinkPositions();
    ASSERT_EQ(positions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(positions[i].column, expected[i].column);
        EXPECT_EQ(positions[i].line, expected[i].line);
        EXPECT_EQ(topic.GetLink(static_cast<int>(i + 1)).line, expected[i].line);
    }
    EXPECT_EQ(topic.LinkText(3), "");
    // The length of 200 is cut to the single character left from offset 39.
    EXPECT_EQ(topic.LinkText(5), "e");
    for (int outside : {0, 7, -1}) {
        const HelpLinkPlace none = topic.GetLink(outside);
        EXPECT_EQ(none.line, 0);
        EXPECT_EQ(none.length, 0);
        EXPECT_EQ(topic.LinkText(outside), "");
    }
}

}  // namespace
