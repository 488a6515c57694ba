// The file dialog over a scratch directory, driven through the memory screen.
#include "tui/file_dialog.h"

#include <gtest/gtest.h>

#include "scratch_dir.h"
#include "tui/desktop.h"
#include "tui/history.h"
#include "tui/memory_screen.h"
#include "tui/program.h"

namespace tui {
namespace {

class FileDialogTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        writeFile("KESTRUNE.CFG", "");
        writeFile("areas.txt", "");
        writeFile("notes.doc", "");
        std::filesystem::create_directory(path("SPOOL"));
        writeFile("SPOOL/in.pkt", "");
        enter();
        HistoryClear();
    }

    // A dialog inserted into the desktop (and so centred there), which owns it.
    FileDialog& Make(std::string_view title, uint16_t options, uint8_t historyId) {
        return *program.GetDesktop()->Insert(
            std::make_unique<FileDialog>("*.*", title, "~N~ame", options, historyId));
    }
    uint16_t Run(FileDialog& dialog) { return program.GetDesktop()->ExecView(dialog); }

    // The list's rows: the dialog is centred; the list starts 6 rows and 4 columns inside it.
    std::string ListRow(const FileDialog& dialog, int row) const {
        const Rect bounds = dialog.GetScreenBounds();
        return screen.RowText(bounds.a.y + 6 + row).substr(size_t(bounds.a.x + 4), 12);
    }

    MemoryScreen screen{80, 25};
    Program program{screen};
};

TEST_F(FileDialogTest, ListsMatchingFilesAndDirectoriesAndReturnsTheFullPath) {
    FileDialog& dialog = Make("Open file", fdOpenButton, 100);
    screen.Check([&] {
        EXPECT_TRUE(screen.Find(" Open file ").has_value());
        EXPECT_TRUE(screen.Find("Open").has_value());
        EXPECT_EQ(ListRow(dialog, 0), "KESTRUNE.CFG");
        EXPECT_EQ(ListRow(dialog, 1), "areas.txt   ");
        EXPECT_EQ(ListRow(dialog, 2), "notes.doc   ");
        EXPECT_EQ(ListRow(dialog, 3), "SPOOL/      ");
        EXPECT_EQ(ListRow(dialog, 4), "../         ");
        // The name line is preset to the wildcard, and selected.
        EXPECT_TRUE(screen.Find(" *.* ").has_value());
    });
    screen.TypeText("kestrune.cfg").Press(kbEnter);
    EXPECT_EQ(Run(dialog), cmOK);
    EXPECT_EQ(dialog.FileName(), path("KESTRUNE.CFG"));
    // The history list got the name when Open was pressed.
    ASSERT_FALSE(HistoryEntries(100).empty());
    EXPECT_EQ(HistoryEntries(100).front(), "kestrune.cfg");
}

TEST_F(FileDialogTest, WildcardsAndDirectoriesChangeTheListingAndKeepTheDialogOpen) {
    FileDialog& dialog = Make("Open file", fdOpenButton, 100);
    screen.TypeText("*.txt").Press(kbEnter).Check([&] {
        EXPECT_EQ(ListRow(dialog, 0), "areas.txt   ");
        EXPECT_EQ(ListRow(dialog, 1), "SPOOL/      ");
        EXPECT_EQ(dialog.Wildcard(), "*.txt");
    });
    screen.TypeText("spool").Press(kbEnter).Check([&] {
        EXPECT_EQ(dialog.Directory(), path("SPOOL"));
        EXPECT_EQ(ListRow(dialog, 0), "../         ");  // no *.txt inside
    });
    screen.TypeText("nowhere/").Press(kbEnter).Check([&] {
        EXPECT_TRUE(screen.Find("Invalid drive or directory").has_value());
    });
    screen.Press(kbEnter).TypeText("..\\new.txt").Press(kbEnter);
    EXPECT_EQ(Run(dialog), cmOK);
    EXPECT_EQ(dialog.FileName(), path("new.txt"));
}

TEST_F(FileDialogTest, MovingInTheListFillsTheNameAndEnterOpensOrMovesIn) {
    FileDialog& dialog = Make("Save file as", fdOKButton, 101);
    screen.Check([&] { EXPECT_TRUE(screen.Find("OK").has_value()); });
    // Alt-F goes to the list; the focused entry is taken into the name line.
    screen.Press(AltKeyFor('f')).Press(kbDown).Press(kbDown).Press(kbDown).Check([&] {
        EXPECT_TRUE(screen.Find("SPOOL/*.*").has_value());
    });
    screen.Press(kbEnter).Check([&] {
        EXPECT_EQ(dialog.Directory(), path("SPOOL"));
        EXPECT_EQ(ListRow(dialog, 0), "in.pkt      ");
    });
    const Rect bounds = dialog.GetScreenBounds();
    screen.DoubleClick(bounds.a.x + 5, bounds.a.y + 6);
    EXPECT_EQ(Run(dialog), cmOK);
    EXPECT_EQ(dialog.FileName(), path("SPOOL/in.pkt"));
}

TEST_F(FileDialogTest, CancelEndsWithoutAName) {
    FileDialog& dialog = Make("Open file", fdOpenButton, 100);
    screen.TypeText("areas.txt").Press(kbEsc);
    EXPECT_EQ(Run(dialog), cmCancel);
    EXPECT_EQ(dialog.FileName(), "");
}

}  // namespace
}  // namespace tui
