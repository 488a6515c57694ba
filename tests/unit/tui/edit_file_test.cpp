/*
 * Checks loading a file into an edit model and saving it back, using real files in a scratch
 * directory. The tests set up a file, load it into a fresh model and compare the result code, the
 * length or the saved bytes. The round trip also edits between load and save, so it covers the
 * line end the model picks for new lines.
 */
#include "tui/edit_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "scratch_dir.h"

namespace {

using EditFileTest = ScratchDir;
using tui::LoadResult;

TEST_F(EditFileTest, LoadsUpToSixteenMebibytes) {
    struct Case {
        const char* name;
        off_t size;
        LoadResult result;
    } cases[] = {
        {"EXACT.TXT", off_t(tui::MaxEditFileSize), LoadResult::Ok},
        {"ONEMORE.TXT", off_t(tui::MaxEditFileSize) + 1, LoadResult::TooLarge},
        {"EMPTY.TXT", 0, LoadResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = open(path(c.name).c_str(), O_WRONLY | O_CREAT, 0644);
        // Sets the length without writing data; the added range reads as zero bytes.
        ASSERT_EQ(ftruncate(fd, c.size), 0);
        close(fd);
        tui::EditModel model;
        EXPECT_EQ(tui::LoadEditFile(path(c.name), model), c.result);
        // A refused load must leave the fresh model empty, not partly filled.
        EXPECT_EQ(model.Length(), c.result == LoadResult::Ok ? size_t(c.size) : 0u);
    }
}

TEST_F(EditFileTest, MissingOrUnreadableIsAReadError) {
    tui::EditModel model;
    EXPECT_EQ(tui::LoadEditFile(path("MISSING.TXT"), model), LoadResult::ReadError);
    std::filesystem::create_directory(path("DIR.TXT"));
    EXPECT_EQ(tui::LoadEditFile(path("DIR.TXT"), model), LoadResult::ReadError);
}

// Every byte value, Ctrl-Z and NUL among them, and both line-end styles come back from a
// load, an edit elsewhere and a save exactly as they were.
TEST_F(EditFileTest, BytesAndLineEndsSurviveLoadAndSave) {
    std::string all;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        all += char(b);
    }
    struct Case {
        const char* name;
        std::string contents;
        const char* typed;
        std::string saved;
    } cases[] = {
        {"CRLF.TXT", "a\r\nb\x1A\r\n", "x", "x\r\nxa\r\nb\x1A\r\n"},
        {"LF.TXT", "a\nb\n", "x", "x\nxa\nb\n"},
        {"NEW.TXT", "", "x", "x\r\nx"},
        {"ALL.BIN", all, "x", "x\nx" + all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.contents);
        tui::EditModel model;
        ASSERT_EQ(tui::LoadEditFile(path(c.name), model), LoadResult::Ok);
        // The cursor is at 0 after a load, so the edit puts "x", a line end and "x" before the old
        // text. ALL.BIN gets LF because its first 0x0A follows 0x09, not a CR; the empty file gets
        // CRLF.
        model.Type(uint8_t(c.typed[0]));
        model.NewLine();
        model.Type(uint8_t(c.typed[0]));
        ASSERT_EQ(tui::SaveEditFile(path(c.name), model), platform::WriteResult::Ok);
        EXPECT_EQ(readFile(c.name), c.saved);
    }
}

}  // namespace
