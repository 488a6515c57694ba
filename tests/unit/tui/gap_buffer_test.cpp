/*
 * Checks the gap buffer against std::string as the reference, then the line, column and word
 * functions that read their text through it. The random test applies the same edit to both and
 * compares them after each step, so a failure stops at the first edit that goes wrong. Edits and
 * probes use separate random positions, so reads fall on either side of the gap or across it.
 */
#include "tui/gap_buffer.h"

#include <gtest/gtest.h>

#include <random>

#include "tui/text_lines.h"

namespace {

using tui::GapBuffer;

// Random inserts and erases anywhere, checked step by step against a plain string, with the
// searches run across wherever the gap happens to be.
TEST(GapBuffer, FollowsAPlainStringThroughRandomEdits) {
    // A fixed seed, so a failing step comes back on the next run.
    std::mt19937 random(7);
    GapBuffer buffer(std::string("start\nof the\ntext"));
    std::string model = "start\nof the\ntext";
    for (int step = 0; step < 3000; ++step) {
        // The end of the text is included, so appending is covered too.
        const size_t pos = random() % (model.size() + 1);
        if (random() % 3 != 0) {
            std::string piece(random() % 9, char('a' + random() % 3));
            if (random() % 4 == 0) {
                piece += '\n';
            }
            buffer.Insert(pos, piece);
            model.insert(pos, piece);
        } else {
            // Near the end the count can pass the last byte; the buffer must then stop there, as
            // std::string does.
            const size_t count = random() % 7;
            buffer.Erase(pos, count);
            model.erase(pos, count);
        }
        ASSERT_EQ(buffer.Length(), model.size());
        const size_t probe = random() % (model.size() + 1);
        const size_t to = probe + random() % (model.size() - probe + 1);
        ASSERT_EQ(buffer.Find('\n', probe), model.find('\n', probe));
        // FindBackward looks only before probe, while rfind includes its start, hence probe - 1.
        // Zero is handled apart because the subtraction would wrap round and search the whole
        // string.
        ASSERT_EQ(buffer.FindBackward('\n', probe),
                  probe == 0 ? std::string::npos : model.rfind('\n', probe - 1));
        ASSERT_EQ(buffer.Count('\n', probe, to),
                  size_t(std::count(model.begin() + long(probe), model.begin() + long(to), '\n')));
        ASSERT_EQ(buffer.Copy(probe, 5), model.substr(probe, 5));
    }
    EXPECT_EQ(buffer.Text(), model);
    EXPECT_EQ(std::string(buffer.Contiguous()), model);
    // Editing must still work after Contiguous has been called.
    buffer.Insert(0, "x");
    EXPECT_EQ(buffer.Text(), "x" + model);
}

TEST(GapBuffer, KeepsEveryByteValue) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += char(b);
    }
    GapBuffer buffer{std::string(all)};
    buffer.Insert(100, all);
    buffer.Erase(100, 256);
    EXPECT_EQ(buffer.Text(), all);
}

// Offsets: "ab" is 0-1, the line break 2-3, the tab 4, "cd" 5-6, the newline 7 and "last" 8-11, so
// the length is 12.
TEST(TextLines, LinesColumnsAndWords) {
    GapBuffer text(std::string("ab\r\n\tcd\nlast"));
    EXPECT_EQ(tui::LineStart(text, 6), 4u);
    EXPECT_EQ(tui::LineEnd(text, 0), 2u);
    EXPECT_EQ(tui::LineEnd(text, 4), 7u);
    EXPECT_EQ(tui::LineEnd(text, 9), 12u);
    EXPECT_EQ(tui::NextLineStart(text, 1), 4u);
    EXPECT_EQ(tui::NextLineStart(text, 10), 12u);
    EXPECT_EQ(tui::PrevLineStart(text, 9), 4u);
    EXPECT_EQ(tui::PrevLineStart(text, 1), 0u);
    // Offset 3 lies inside the two-byte line break and moves back to its start.
    EXPECT_EQ(tui::Normalize(text, 3), 2u);
    // The tab reaches column 8, and "c" takes it to 9.
    EXPECT_EQ(tui::ColumnOf(text, 4, 6), 9);
    // A column inside the tab gives the tab's own offset; one past the line gives the line's end.
    EXPECT_EQ(tui::PositionAtColumn(text, 4, 7), 4u);
    EXPECT_EQ(tui::PositionAtColumn(text, 4, 9), 6u);
    EXPECT_EQ(tui::PositionAtColumn(text, 4, 99), 7u);
    size_t start = 0;
    size_t end = 0;
    tui::WordAround(text, 6, start, end);
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 7u);
    // On a tab there is no word, so the range is empty.
    tui::WordAround(text, 4, start, end);
    EXPECT_EQ(start, end);
}

}  // namespace
