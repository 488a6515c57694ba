/*
 * Runs the help browser without a screen, over help files compiled from source strings into a
 * scratch directory. The browser holds the topic shown, the selected link, the typed search text
 * and a history; the tests change them by Tab, typing, following links and going back, then read
 * them again. Links and lines count from 1 and columns from 0, and a selected link of 0 means
 * none. The free functions for type-ahead, screen columns, scrolling and the help file's name are
 * checked on tables of cases.
 */
#include "help/help_browser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compiled_help.h"
#include "scratch_dir.h"

namespace {

// Topics for navigation: 1 with three links on two lines, 2 with the links Start, Stop and
// Zeit, 3 without links, 4 without any text, 5 with a colour code in front of a link.
const char* const NavigationSource =
    "@topic 1\n"
    "@verbatim\n"
    "{Zwei|2} und {Drei|3}\n"
    "{Vier|4}\n"
    "@end\n"
    "@topic 2\n"
    "@verbatim\n"
    "{Start|1} {Stop|3} {Zeit|5}\n"
    "@end\n"
    "@topic 3\n"
    "Nur Text.\n"
    "@topic 4\n"
    "@topic 5\n"
    "@verbatim\n"
    "#4rot#! {Ziel|1}\n"
    "@end\n";

class HelpBrowserTest : public ScratchDir {
protected:
    // Compiles the source to test.hlp and hands the opened file over to the browser. The default
    // width of 40 matters to the test of the link positions, which sets 40 again and expects no
    // new build.
    std::unique_ptr<HelpBrowser> Browser(const std::string& source, uint16_t context,
                                         int width = 40) {
        auto file = OpenCompiledHelp(path("test.hlp"), source);
        if (!file) {
            // The failure is already recorded at this point, so null is passed on and the tests
            // stop at their ASSERT_TRUE before they use the browser.
            return nullptr;
        }
        return std::make_unique<HelpBrowser>(std::move(file), context, width);
    }
};

// A chain of topics 1 to 70, each linking to the next one.
std::string ChainSource() {
    std::string source;
    for (int context = 1; context <= 70; ++context) {
        // Context 69 gives "Seite 69 {weiter|70}"; 70 gets no link, so the chain does not name a
        // topic that does not exist.
        source += "@topic " + std::to_string(context) + "\nSeite " + std::to_string(context) +
                  (context < 70 ? " {weiter|" + std::to_string(context + 1) + "}" : "") + "\n";
    }
    return source;
}

// The steps build on each other, starting from link 1, which is selected when the topic opens. The
// third Tab goes from 3 to 1 and the first Shift-Tab from 1 to 3.
TEST_F(HelpBrowserTest, TabAndShiftTabWrapAround) {
    auto browser = Browser(NavigationSource, 1);
    ASSERT_TRUE(browser);
    struct Step {
        bool tab;
        int selected;
    } steps[] = {{true, 2}, {true, 3}, {true, 1}, {false, 3}, {false, 2}, {false, 1}, {false, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.selected);
        EXPECT_TRUE(step.tab ? browser->SelectNextLink() : browser->SelectPreviousLink());
        EXPECT_EQ(browser->SelectedLink(), step.selected);
    }
}

TEST_F(HelpBrowserTest, ShiftTabWithNoLinkSelectedTakesTheLast) {
    auto browser = Browser(NavigationSource, 1);
    ASSERT_TRUE(browser);
    // Selecting 0 takes the selection away. From there Shift-Tab enters at the last link and Tab
    // at the first.
    browser->SelectLink(0);
    EXPECT_TRUE(browser->SelectPreviousLink());
    EXPECT_EQ(browser->SelectedLink(), 3);
    browser->SelectLink(0);
    EXPECT_TRUE(browser->SelectNextLink());
    EXPECT_EQ(browser->SelectedLink(), 1);
}

TEST_F(HelpBrowserTest, TabInATopicWithoutLinksDoesNothing) {
    auto browser = Browser(NavigationSource, 3);
    ASSERT_TRUE(browser);
    EXPECT_FALSE(browser->SelectNextLink());
    EXPECT_FALSE(browser->SelectPreviousLink());
    // The selected link stays 1 although the topic has none, so a number other than 0 does not
    // prove that there is a link to follow.
    EXPECT_EQ(browser->SelectedLink(), 1);
}

// The rows are one continuous session over Start, Stop and Zeit. "s" and "st" take the first link
// that begins with them, "sto" takes Stop, and "su" begins no link, so it keeps Stop, the last one
// sorting before it. "a" sorts before Start and leaves none selected. Clearing the text keeps the
// selection, while Backspace looks again: "su" to "s" goes from 2 to 1, and the empty text ends at
// 0.
TEST_F(HelpBrowserTest, TypingSelectsTheLinkThatBeginsWithTheText) {
    auto browser = Browser(NavigationSource, 2);
    ASSERT_TRUE(browser);
    struct Step {
        char key;  // a character typed, '<' Backspace, '-' Del
        int selected;
        const char* searchText;
    } steps[] = {
        {'s', 1, "s"},  {'t', 1, "st"}, {'o', 2, "sto"}, {'-', 2, ""},
        {'z', 3, "z"},  {'-', 3, ""},   {'s', 1, "s"},   {'u', 2, "su"},
        {'<', 1, "s"},  {'<', 0, ""},   {'<', 0, ""},    {'Z', 3, "Z"},
        {'x', 3, "Zx"}, {'<', 3, "Z"},  {'-', 3, ""},    {'a', 0, "a"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("after ") + step.key);
        if (step.key == '<') {
            browser->EraseSearchCharacter();
        } else if (step.key == '-') {
            browser->ClearSearch();
        } else {
            // The character is accepted even when no link begins with the new text, as with "Zx";
            // only the length limit makes this call return false.
            EXPECT_TRUE(browser->AddSearchCharacter(step.key));
        }
        EXPECT_EQ(browser->SelectedLink(), step.selected);
        EXPECT_EQ(browser->SearchText(), step.searchText);
    }
}

TEST_F(HelpBrowserTest, TypedTextStopsAt200Characters) {
    auto browser = Browser(NavigationSource, 2);
    ASSERT_TRUE(browser);
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(browser->AddSearchCharacter('s'));
    }
    // The refused character must leave the text as it was, which is why it differs from the 200
    // before it.
    EXPECT_FALSE(browser->AddSearchCharacter('t'));
    EXPECT_EQ(browser->SearchText(), std::string(200, 's'));
}

TEST(TypeAheadMatchTest, ComparesTwentyCapitalisedCharactersWithBlanksForCharacter255) {
    // The list need not be sorted. For "m" the match at 3 wins over Alpha, which merely sorts
    // before it. The long text ending in X equals link 1 in its first 20 characters, so the
    // differing last letters are not compared. The literal is split after \xFF because the B would
    // be read as another hex digit.
    const std::vector<std::string> links = {"yyyyyyyyyyyyyyyyyyyyB", "Alpha",
                                            "Max\xFF"
                                            "Bytes",
                                            "Zeit"};
    struct Case {
        const char* typed;
        int expected;
    } cases[] = {
        {"", 0},       {"max b", 3},
        {"MAX BY", 3}, {"m", 3},
        {"b", 2},                                     // the last link that sorts before it
        {"0", 0},                                     // sorts before every link
        {"zz", 4},     {"yyyyyyyyyyyyyyyyyyyyX", 1},  // only 20 characters count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypeAheadMatch(links, c.typed), c.expected);
    }
}

TEST_F(HelpBrowserTest, GoingBackShowsTheEarlierTopicWithItsSelectedLink) {
    auto browser = Browser(NavigationSource, 1);
    ASSERT_TRUE(browser);
    EXPECT_FALSE(browser->GoBack());  // nothing before the first topic
    browser->SelectNextLink();
    browser->SelectNextLink();
    ASSERT_EQ(browser->SelectedLink(), 3);
    // Link 3 leads to topic 4, which has no links, and its selection still starts at 1. At(0) of
    // the history is the topic on show, not the one before it.
    browser->SwitchToTopic(browser->LinkPlace(3).target);
    EXPECT_EQ(browser->History().At(0).context, 4);
    EXPECT_EQ(browser->SelectedLink(), 1);
    EXPECT_TRUE(browser->GoBack());
    EXPECT_EQ(browser->History().At(0).context, 1);
    // Going back brings link 3 back, the one selected when the topic was left, instead of starting
    // at 1 as a followed link does.
    EXPECT_EQ(browser->SelectedLink(), 3);
    EXPECT_EQ(browser->Topic().GetLine(2), "Vier");
    EXPECT_FALSE(browser->GoBack());
}

TEST_F(HelpBrowserTest, GoesBackThroughFortyNineTopicsAfterSixtyFollowedLinks) {
    auto browser = Browser(ChainSource(), 1);
    ASSERT_TRUE(browser);
    // Following 60 links from topic 1 ends in topic 61. The history keeps 50 topics with the
    // current one, 61 down to 12, which allows 49 steps back.
    for (int context = 2; context <= 61; ++context) {
        browser->SwitchToTopic(browser->LinkPlace(browser->SelectedLink()).target);
        ASSERT_EQ(browser->History().At(0).context, context);
    }
    for (int back = 1; back <= 49; ++back) {
        SCOPED_TRACE(back);
        ASSERT_TRUE(browser->GoBack());
        EXPECT_EQ(browser->History().At(0).context, 61 - back);
        // The topic is laid out again on the way back, and its line shows the link's text without
        // braces or target.
        EXPECT_EQ(browser->Topic().GetLine(1), "Seite " + std::to_string(61 - back) + " weiter");
    }
    EXPECT_FALSE(browser->GoBack());
    EXPECT_EQ(browser->History().At(0).context, 12);
}

TEST_F(HelpBrowserTest, GoingBackWorksAlsoFromATopicLeftWithoutASelectedLink) {
    auto browser = Browser(NavigationSource, 2);
    ASSERT_TRUE(browser);
    browser->AddSearchCharacter('a');  // sorts before every link: none selected
    ASSERT_EQ(browser->SelectedLink(), 0);
    browser->SwitchToTopic(AlternateHelpContext);
    EXPECT_TRUE(browser->GoBack());
    EXPECT_EQ(browser->History().At(0).context, 2);
    // The missing selection is restored as 0 and not replaced by the first link. The typed "a"
    // does not come back with it.
    EXPECT_EQ(browser->SelectedLink(), 0);
    EXPECT_EQ(browser->SearchText(), "");
}

TEST_F(HelpBrowserTest, AnEmptyTopicShowsTheEmptyPageOnlyWhenReachedByALink) {
    auto browser = Browser(NavigationSource, 4);
    ASSERT_TRUE(browser);
    // Opened directly, the empty topic stays without lines. Reached through SwitchToTopic it gets
    // a page of two lines, as an unknown context such as 77 does with another text.
    EXPECT_EQ(browser->Topic().NumLines(), 0);
    browser->SwitchToTopic(1);
    browser->SwitchToTopic(4);
    EXPECT_EQ(browser->Topic().NumLines(), 2);
    EXPECT_EQ(browser->Topic().GetLine(2), " This helppage is empty.");
    browser->SwitchToTopic(77);
    EXPECT_EQ(browser->Topic().GetLine(2), " No help for this topic link.");
    // Going back to an empty topic shows the page for empty topics again, not the zero lines of a
    // direct opening.
    EXPECT_TRUE(browser->GoBack());
    EXPECT_EQ(browser->Topic().GetLine(2), " This helppage is empty.");
}

TEST_F(HelpBrowserTest, LinkPositionsAreMadeAgainOnlyForANewWidthOrTopic) {
    auto browser = Browser(NavigationSource, 1);
    ASSERT_TRUE(browser);
    // Each call asks for the positions in three ways, so a count that grows by one at most shows
    // that they share one result.
    const auto builds = [&] {
        browser->LinkPositions();
        browser->LinkAt(1, 0, 0);
        browser->LinkPlace(2);
        return browser->LinkPositionBuilds();
    };
    EXPECT_EQ(builds(), 1);
    browser->SetWidth(40);
    EXPECT_EQ(builds(), 1);
    // Moving the selection and typing change no layout, so neither may cause another build.
    browser->SelectNextLink();
    browser->AddSearchCharacter('d');
    EXPECT_EQ(builds(), 1);
    browser->SetWidth(30);
    EXPECT_EQ(builds(), 2);
    browser->SwitchToTopic(2);
    EXPECT_EQ(builds(), 3);
    // "Start Stop Zeit" puts Zeit at 5 + 1 + 4 + 1 = 11, which shows that the positions belong to
    // the new topic.
    EXPECT_EQ(browser->LinkPlace(3).column, 11);
}

TEST_F(HelpBrowserTest, AClickHitsTheLinkWhereTheScreenShowsIt) {
    auto browser = Browser(NavigationSource, 5);
    ASSERT_TRUE(browser);
    // "#4rot#! {Ziel}": the link's column counts the four code characters, the screen does not.
    ASSERT_EQ(browser->LinkPlace(1).column, 8);
    // The screen shows "rot Ziel", with Ziel in columns 4 to 7, so 3 and 8 miss on either side.
    // Scrolled by 2 the same link lies at 2 to 5, and 6 misses.
    struct Case {
        int x;
        int scrollX;
        int link;
    } cases[] = {{3, 0, 0}, {4, 0, 1}, {7, 0, 1}, {8, 0, 0}, {2, 2, 1}, {5, 2, 1}, {6, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(browser->LinkAt(1, c.x, c.scrollX), c.link);
    }
    EXPECT_EQ(browser->LinkAt(2, 4, 0), 0);
}

// In "#1ab#! cd" the c is character 7; the two codes in front of it take four characters, which
// leaves screen column 3. The scroll offset is subtracted as well, so column 3 scrolled by 2 gives
// 1.
TEST(LinkScreenColumnTest, LeavesOutTheCharactersOfColourCodes) {
    struct Case {
        const char* line;
        int column;
        int scrollX;
        int expected;
    } cases[] = {
        {"ab cd", 3, 0, 3},
        {"ab cd", 3, 2, 1},
        {"#1ab#! cd", 7, 0, 3},
        {"##x cd", 4, 0, 2},  // only the "#" that is not followed by another counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LinkScreenColumn(c.line, c.column, c.scrollX), c.expected);
    }
}

TEST(ScrollToShowTest, BringsTheLinkIntoTheView) {
    struct Case {
        HelpLinkPlace link;
        HelpScroll current;
        HelpScroll expected;
    } cases[] = {
        {{5, 3, 4, 0}, {0, 0}, {0, 0}},    // visible already
        {{2, 3, 4, 0}, {6, 0}, {2, 0}},    // left of the view
        {{30, 3, 4, 0}, {0, 0}, {15, 0}},  // right of the view: one column to spare
        {{5, 4, 4, 0}, {0, 4}, {0, 3}},    // above: its line becomes the first
        {{5, 15, 4, 0}, {0, 0}, {0, 5}},   // below: its line becomes the last
        {{5, 10, 4, 0}, {0, 0}, {0, 0}},   // on the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.column * 100 + c.link.line);
        const HelpScroll scroll = ScrollToShow(c.link, c.current, 20, 10);
        EXPECT_EQ(scroll.x, c.expected.x);
        EXPECT_EQ(scroll.y, c.expected.y);
    }
}

// Only a dot after the last separator starts an extension, so the one in "ga.te" stays. An empty
// program name still gives ".hlp".
TEST(HelpFileNameForTest, ReplacesOrAddsTheExtension) {
    struct Case {
        const char* program;
        const char* expected;
    } cases[] = {
        {"/opt/gate/tessaro", "/opt/gate/tessaro.hlp"},
        {"/opt/gate/TESSARO.EXE", "/opt/gate/TESSARO.hlp"},
        {"/opt/ga.te/tessaro", "/opt/ga.te/tessaro.hlp"},
        {"tessaro", "tessaro.hlp"},
        {"", ".hlp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(HelpFileNameFor(c.program), c.expected);
    }
}

using FindHelpFileTest = ScratchDir;

// Beside the program wins; the data directory serves a program installed without one, and with
// neither the name beside the program is kept for the message of the failing open.
TEST_F(FindHelpFileTest, LooksBesideTheProgramThenInTheDataDirectory) {
    std::filesystem::create_directories(path("bin"));
    std::filesystem::create_directories(path("share/kestrune"));
    // This is a directory with the name of a help file; the last row needs it to show that a name
    // that merely exists beside the program is not enough.
    std::filesystem::create_directories(path("gate/tessaro.hlp"));
    struct Case {
        const char* label;
        bool besideProgram;
        bool inData;
        std::string program;
        std::string dataDirectory;
        std::string expected;
    } cases[] = {
        {"beside only", true, false, path("bin/tessaro"), path("share/kestrune"),
         path("bin/tessaro.hlp")},
        {"both", true, true, path("bin/tessaro"), path("share/kestrune/"), path("bin/tessaro.hlp")},
        {"data only", false, true, path("bin/tessaro"), path("share/kestrune"),
         path("share/kestrune/tessaro.hlp")},
        {"data only, separator given", false, true, path("bin/tessaro"), path("share/kestrune/"),
         path("share/kestrune/tessaro.hlp")},
        {"neither", false, false, path("bin/tessaro"), path("share/kestrune"),
         path("bin/tessaro.hlp")},
        {"no data directory", false, true, path("bin/tessaro"), "", path("bin/tessaro.hlp")},
        {"a directory beside is no help file", false, true, path("gate/tessaro"),
         path("share/kestrune"), path("share/kestrune/tessaro.hlp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share one scratch directory, so the files of the row before must go first.
        // Removing a file that is not there is no error.
        std::filesystem::remove(path("bin/tessaro.hlp"));
        std::filesystem::remove(path("share/kestrune/tessaro.hlp"));
        if (c.besideProgram) {
            // The contents do not matter, since the check compares paths and no help file is
            // opened.
            writeFile("bin/tessaro.hlp", "beside");
        }
        if (c.inData) {
            writeFile("share/kestrune/tessaro.hlp", "data");
        }
        EXPECT_EQ(FindHelpFile(c.program, c.dataDirectory), c.expected);
    }
}

}  // namespace
