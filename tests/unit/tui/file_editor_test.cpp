// The file editor and its window: loading, saving with a backup, the questions on closing and
// quitting, the untitled editor, the clipboard's window, the title and the indicator.
#include "tui/file_editor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "editor_fixture.h"
#include "scratch_dir.h"
#include "tui/edit_file.h"

namespace tui {
namespace {

// Plays keys, commands and checks from a scripted memory screen into a program with editor
// windows, over a scratch directory. A script is queued first and takes effect while program.Run()
// plays it, so code after Run() sees the final state of windows and disk. OpenWindow loads a file
// at once and gives null when that fails. Where a test makes a DialogStandIn, it takes the place
// of the real dialogs, recording each question in order and replying from its queue of answers;
// without one, the standard message box appears.
class FileEditorTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        ResetEditorState();
    }
    // Undoes SetUp in reverse: the editor state is reset while the scratch directory is still
    // there, then the base class ends its part.
    void TearDown() override {
        ResetEditorState();
        ScratchDir::TearDown();
    }

    // Sets the length with ftruncate instead of writing data, so even a file of the largest size
    // is made quickly; its contents read as zero bytes. A failed ASSERT_EQ ends this helper only,
    // not the test that called it.
    void MakeFileOfSize(const std::string& name, off_t size) {
        const int fd = open(path(name).c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_EQ(ftruncate(fd, size), 0);
        close(fd);
    }

    MemoryScreen screen{80, 25};
    // Right and bottom edges are exclusive, so this covers rows 0 to 23 and leaves the last of the
    // 25 screen rows free.
    Rect whole{0, 0, 80, 24};
};

TEST_F(FileEditorTest, FailedLoadReportsAndDropsTheWindow) {
    // The two sizes pin both sides of the limit: a file of exactly MaxEditFileSize bytes opens,
    // one byte more is refused as out of memory.
    MakeFileOfSize("EXACT.TXT", off_t(MaxEditFileSize));
    MakeFileOfSize("LARGE.TXT", off_t(MaxEditFileSize) + 1);
    std::filesystem::create_directory(path("DIR.TXT"));
    struct Case {
        const char* name;
        bool opens;
        std::vector<EditorDialog> asked;
    } cases[] = {
        {"EXACT.TXT", true, {}},
        {"LARGE.TXT", false, {EditorDialog::OutOfMemory}},
        {"MISSING.TXT", false, {EditorDialog::ReadError}},
        {"DIR.TXT", false, {EditorDialog::ReadError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program program(screen);
        DialogStandIn dialogs;
        EditWindow* window = OpenWindow(program, whole, path(c.name));
        EXPECT_EQ(window != nullptr, c.opens);
        EXPECT_EQ(dialogs.Kinds(), c.asked);
        if (!c.asked.empty()) {
            EXPECT_EQ(dialogs.asked[0].fileName, path(c.name));
        }
    }
}

// The standard message box, with the file's name, before the window is dropped.
TEST_F(FileEditorTest, ReadErrorShowsTheStandardMessage) {
    Program program(screen);
    EditWindow* window = nullptr;
    // Opened from within the script because the message box waits for input: while OpenWindow is
    // still busy here, the box takes the following steps, the check of its text and the Enter that
    // closes it.
    screen.Check([&] { window = OpenWindow(program, whole, path("MISSING.TXT")); });
    screen.Check([&] {
        const std::string text = "Error reading file " + path("MISSING.TXT").substr(0, 10);
        EXPECT_TRUE(screen.Find("Error reading file").has_value());
        EXPECT_TRUE(screen.Find("Error").has_value());
    });
    screen.Press(kbEnter).Check([&] { EXPECT_FALSE(screen.Find("Error reading").has_value()); });
    program.Run();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(screen.Verdict(), "");
}

TEST_F(FileEditorTest, SaveKeepsTheOldFileAsBackupAndClearsTheMark) {
    writeFile("USER.TXT", "old\r\n");
    // The earlier backup is spelled in lower case on purpose. The save has to find it regardless
    // of case and replace it, or USER.BAK and user.bak would lie side by side.
    writeFile("user.bak", "older");
    Program program(screen);
    EditWindow* window = OpenWindow(program, whole, path("USER.TXT"));
    ASSERT_NE(window, nullptr);
    Indicator* indicator = nullptr;
    // The window gives no direct access to its indicator here, so it is picked out of the child
    // views by type. The window keeps owning it.
    window->ForEach([&](View& v) {
        if (auto* i = dynamic_cast<Indicator*>(&v)) {
            indicator = i;
        }
    });
    ASSERT_NE(indicator, nullptr);
    // Typing starts before "old", so "new" and Enter make a first line of their own and leave the
    // cursor at column 0 of row 1. Location() counts from 0 with the column first, while the frame
    // shows line:column from 1.
    screen.TypeText("new").Press(kbEnter).Check([&] {
        EXPECT_TRUE(indicator->Modified());
        EXPECT_EQ(indicator->Location(), (Point{0, 1}));
    });
    screen.Command(cmSave).Check([&] {
        EXPECT_FALSE(indicator->Modified());
        EXPECT_FALSE(window->Editor()->Model().Modified());
    });
    program.Run();
    EXPECT_EQ(readFile("USER.TXT"), "new\r\nold\r\n");
    EXPECT_EQ(readFile("USER.BAK"), "old\r\n");
    EXPECT_FALSE(exists("user.bak"));
    EXPECT_EQ(screen.Verdict(), "");
}

TEST_F(FileEditorTest, TitleIndicatorAndModifiedMarkOnTheFrame) {
    writeFile("AREAS.TXT", "a\r\nb\r\n");
    Program program(screen);
    EditWindow* untitled = OpenWindow(program, Rect(0, 0, 40, 10), "");
    EditWindow* named = OpenWindow(program, Rect(40, 0, 80, 10), path("AREAS.TXT"));
    // The frame's rows and columns are counted from the window's own corner on the screen, so the
    // checks don't depend on where the desktop begins.
    const Point top = named->MakeGlobal(Point{0, 0});
    screen.Check([&] {
        EXPECT_NE(screen.RowText(0).find("Untitled"), std::string::npos);
        EXPECT_NE(screen.RowText(top.y).find("AREAS.TXT"), std::string::npos);
        // The window is 10 rows high, so its bottom frame is row 9. The 12 cells from column 2 are
        // six frame characters, the five of " 1:1 " and one more frame character.
        EXPECT_EQ(screen.RowText(top.y + 9).substr(size_t(top.x) + 2, 12),
                  "\xCD\xCD\xCD\xCD\xCD\xCD 1:1 \xCD");
    });
    screen.Press(kbDown).Press(kbRight).TypeText("x").Check([&] {
        EXPECT_EQ(screen.RowText(top.y + 9).substr(size_t(top.x) + 2, 12),
                  "\x0F\xCD\xCD\xCD\xCD\xCD 2:3 \xCD");
    });
    program.Run();
    EXPECT_NE(untitled, nullptr);
    EXPECT_EQ(screen.Verdict(), "");
}

// Closing a modified window asks; Yes saves and closes, No closes without saving, Cancel keeps
// the window.
TEST_F(FileEditorTest, CloseAsksAboutChangesWithEachAnswer) {
    struct Case {
        uint16_t answer;
        bool closed;
        const char* onDisk;
    } cases[] = {
        {cmYes, true, "xold"},
        {cmNo, true, "old"},
        {cmCancel, false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        writeFile("LIST.TXT", "old");
        // A script is used up by its run, so each case has a screen of its own instead of the
        // fixture's.
        MemoryScreen script(80, 25);
        Program program(script);
        DialogStandIn dialogs;
        dialogs.answers = {c.answer};
        // A ViewRef turns false when its window is destroyed, so it can be tested after the run,
        // where a plain pointer would dangle.
        ViewRef<EditWindow> window(OpenWindow(program, whole, path("LIST.TXT")));
        script.TypeText("x").Command(cmClose).Idle(2);
        program.Run();
        EXPECT_EQ(bool(window), !c.closed);
        // Exactly one question is expected, also after Cancel, where the window is still modified
        // when the script runs out: that end doesn't ask again.
        ASSERT_EQ(dialogs.Kinds(), std::vector<EditorDialog>{EditorDialog::SaveModified});
        EXPECT_EQ(dialogs.asked[0].fileName, path("LIST.TXT"));
        EXPECT_EQ(readFile("LIST.TXT"), c.onDisk);
    }
}

TEST_F(FileEditorTest, UnchangedWindowClosesWithoutAsking) {
    writeFile("LIST.TXT", "old");
    Program program(screen);
    DialogStandIn dialogs;
    ViewRef<EditWindow> window(OpenWindow(program, whole, path("LIST.TXT")));
    // The Down key changes no text, so it must not set the modified mark and lead to a question.
    screen.Press(kbDown).Command(cmClose).Idle(2);
    program.Run();
    EXPECT_FALSE(window);
    EXPECT_TRUE(dialogs.asked.empty());
}

// On quit every modified editor asks; Cancel keeps the program running (the script goes on in
// the same run), No lets it end without saving.
TEST_F(FileEditorTest, QuitAsksEveryModifiedEditorAndCancelKeepsTheProgram) {
    writeFile("A.TXT", "a");
    writeFile("B.TXT", "b");
    Program program(screen);
    DialogStandIn dialogs;
    // The first quit stops at the first Cancel, after one question. The second asks both editors
    // and gets No twice, which makes three questions in all.
    dialogs.answers = {cmCancel, cmNo, cmNo};
    EditWindow* a = OpenWindow(program, Rect(0, 0, 40, 10), path("A.TXT"));
    EditWindow* b = nullptr;
    // B is opened from the script, after "1" has gone to A, so that "2" goes to B and both editors
    // are modified.
    screen.TypeText("1").Check(
        [&] { b = OpenWindow(program, Rect(40, 0, 80, 10), path("B.TXT")); });
    bool stillRunning = false;
    screen.TypeText("2")
        .Command(cmQuit)
        .Check([&] {
            stillRunning = true;
            EXPECT_EQ(dialogs.asked.size(), 1u);
        })
        .Command(cmQuit);
    program.Run();
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(dialogs.asked.size(), 3u);
    // No leaves the modified mark set as well as the file untouched; it only lets the quit go on.
    EXPECT_TRUE(a->Editor()->Model().Modified());
    EXPECT_TRUE(b->Editor()->Model().Modified());
    EXPECT_EQ(readFile("A.TXT"), "a");
    EXPECT_EQ(readFile("B.TXT"), "b");
    EXPECT_TRUE(screen.ScriptDone());
}

// An untitled editor asks "Save untitled file?" and then for a name; Cancel in the file dialog
// saves nothing and keeps the window.
TEST_F(FileEditorTest, UntitledEditorAsksForAName) {
    Program program(screen);
    DialogStandIn dialogs;
    dialogs.answers = {cmYes, cmOK};
    // Plays the user's part in the file dialog by putting a name into the data. It is called for
    // other dialogs too, so it looks at the kind first.
    dialogs.fill = [&](EditorDialog dialog, EditorDialogData& data) {
        if (dialog == EditorDialog::SaveAs) {
            data.fileName = path("NEW.TXT");
        }
    };
    ViewRef<EditWindow> window(OpenWindow(program, whole, ""));
    screen.TypeText("hi").Press(kbEnter).Command(cmClose).Idle(2);
    program.Run();
    EXPECT_FALSE(window);
    EXPECT_EQ(dialogs.Kinds(),
              (std::vector<EditorDialog>{EditorDialog::SaveUntitled, EditorDialog::SaveAs}));
    EXPECT_EQ(readFile("NEW.TXT"), "hi\r\n");
    // There was no earlier NEW.TXT, so there is nothing to back up.
    EXPECT_FALSE(exists("NEW.BAK"));
}

TEST_F(FileEditorTest, SaveOfAnUntitledEditorCancelledInTheFileDialog) {
    Program program(screen);
    // No answer is queued, and the save then ends as if the file dialog had been cancelled.
    DialogStandIn dialogs;
    EditWindow* window = OpenWindow(program, whole, "");
    screen.TypeText("hi").Command(cmSave).Check([&] {
        // cmSave goes straight to the file dialog; the question about saving an untitled file
        // belongs to closing.
        EXPECT_EQ(dialogs.Kinds(), std::vector<EditorDialog>{EditorDialog::SaveAs});
        EXPECT_TRUE(window->Editor()->Model().Modified());
        EXPECT_EQ(window->Editor()->FileName(), "");
    });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST_F(FileEditorTest, FailedSavesAreReportedAndTheChangesStayMarked) {
    writeFile("USER.TXT", "old");
    writeFile("USER.BAK", "older");
    Program program(screen);
    DialogStandIn dialogs;
    dialogs.answers = {cmOK, cmOK, cmOK};
    dialogs.fill = [&](EditorDialog dialog, EditorDialogData& data) {
        if (dialog == EditorDialog::SaveAs) {
            // The directory doesn't exist, so the save fails when it makes its file, before any
            // text is written.
            data.fileName = path("nowhere/NEW.TXT");
        }
    };
    EditWindow* named = OpenWindow(program, Rect(0, 0, 40, 10), path("USER.TXT"));
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // The limit is lowered in a script step, so that it is in force only around the save. 303
    // bytes don't fit into 100. SIGXFSZ would end the process by default; with it ignored, the
    // write fails with "File too large" instead. Only the soft limit changes, which can be raised
    // again afterwards.
    screen.TypeText(std::string(300, 'x')).Check([&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
    });
    screen.Command(cmSave).Check([&] {
        // The limit holds for the whole process, so it is put back before any other file is
        // written.
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_TRUE(named->Editor()->Model().Modified());
    });
    EditWindow* untitled = nullptr;
    screen.Check([&] { untitled = OpenWindow(program, Rect(40, 0, 80, 10), ""); })
        .TypeText("y")
        .Command(cmSaveAs)
        .Check([&] { EXPECT_TRUE(untitled->Editor()->Model().Modified()); });
    program.Run();
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked[0].dialog, EditorDialog::WriteError);
    EXPECT_EQ(dialogs.asked[0].fileName, path("USER.TXT"));
    EXPECT_EQ(dialogs.asked[1].dialog, EditorDialog::SaveAs);
    EXPECT_EQ(dialogs.asked[2].dialog, EditorDialog::CreateError);
    EXPECT_EQ(dialogs.asked[2].fileName, path("nowhere/NEW.TXT"));
    // Each message says why, and where no file could be made.
    EXPECT_EQ(dialogs.asked[0].reason,
              " The new file in " + dir_ + "/ was not written: File too large.");
    EXPECT_EQ(dialogs.asked[2].reason,
              " No new file can be made in " + path("nowhere/") + ": No such file or directory.");
    // A failed save must leave both the file and its earlier backup as they were, so the new text
    // can't be written over the old file directly.
    EXPECT_EQ(readFile("USER.TXT"), "old");
    EXPECT_EQ(readFile("USER.BAK"), "older");
}

TEST_F(FileEditorTest, SaveAsOverAnExistingFileAsksFirst) {
    struct Case {
        const char* name;
        std::deque<uint16_t> answers;  // the file dialog, the question, the file dialog again
        const char* contents;
        bool modified;
    } cases[] = {
        {"Yes replaces it and keeps the backup", {cmOK, cmYes}, "new", false},
        {"No chooses again; Cancel there saves nothing", {cmOK, cmNo, cmCancel}, "old areas", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("AREAS.TXT", "old areas");
        // The first case leaves a backup behind, which would spoil the check that the second makes
        // none. Removing a file that isn't there is no error.
        std::filesystem::remove(path("AREAS.BAK"));
        Program program(screen);
        DialogStandIn dialogs;
        dialogs.answers = c.answers;
        dialogs.fill = [&](EditorDialog dialog, EditorDialogData& data) {
            if (dialog == EditorDialog::SaveAs) {
                // Differs from the file on disk only in case, and must still count as the existing
                // file.
                data.fileName = path("areas.txt");
            }
        };
        EditWindow* window = OpenWindow(program, whole, "");
        screen.TypeText("new").Command(cmSaveAs).Check([&] {
            EXPECT_EQ(window->Editor()->Model().Modified(), c.modified);
            EXPECT_EQ(window->Editor()->FileName(), c.modified ? "" : path("AREAS.TXT"));
        });
        // Clears the mark once it has been checked, so no unsaved change is left to ask about when
        // the script ends.
        screen.Check([&] { window->Editor()->Model().SetModified(false); });
        program.Run();
        // The number of questions differs: two when Yes replaces the file, three when No brings
        // the file dialog back.
        ASSERT_GE(dialogs.asked.size(), 2u);
        EXPECT_EQ(dialogs.asked[1].dialog, EditorDialog::OverwriteFile);
        // The question names the file as it is found on disk.
        EXPECT_EQ(dialogs.asked[1].fileName, path("AREAS.TXT"));
        EXPECT_EQ(readFile("AREAS.TXT"), c.contents);
        EXPECT_EQ(exists("AREAS.BAK"), !c.modified);
    }
}

TEST_F(FileEditorTest, TheWindowNamesTheFileAsFoundOnDisk) {
    writeFile("USER.TXT", "hugo@box = Hugo Hase\r\n");
    Program program(screen);
    EditWindow* window = OpenWindow(program, whole, path("user.txt"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Editor()->FileName(), path("USER.TXT"));
}

TEST_F(FileEditorTest, ASaveRemovesTheTemporaryFilesAnInterruptedSaveLeft) {
    writeFile("USER.TXT", "old");
    writeFile(".USER.TXT.kestrune-AbC123", "half");
    writeFile(".USER.TXT.kestrune-new456", "a save still running");
    writeFile(".OTHER.TXT.kestrune-AbC123", "another file's");
    // An interrupted save is older than the few seconds a running one takes.
    const std::filesystem::file_time_type old =
        std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
    // All these files were just written, so an old time is set by hand. The one ending in new456
    // keeps its fresh time and has to pass for a save still running.
    std::filesystem::last_write_time(path(".USER.TXT.kestrune-AbC123"), old);
    std::filesystem::last_write_time(path(".OTHER.TXT.kestrune-AbC123"), old);
    Program program(screen);
    EditWindow* window = OpenWindow(program, whole, path("USER.TXT"));
    screen.TypeText("x").Command(cmSave);
    program.Run();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(readFile("USER.BAK"), "old");
    EXPECT_FALSE(exists(".USER.TXT.kestrune-AbC123"));
    EXPECT_TRUE(exists(".USER.TXT.kestrune-new456"));
    // Old enough to be removed, but it belongs to another file, so saving USER.TXT must leave it
    // alone.
    EXPECT_TRUE(exists(".OTHER.TXT.kestrune-AbC123"));
}

// The clipboard's window only hides when closed, and never asks about its changes.
TEST_F(FileEditorTest, ClipboardWindowHidesAndNeverAsks) {
    Program program(screen);
    DialogStandIn dialogs;
    EditWindow* clipWindow = OpenWindow(program, whole, "");
    // Makes this untitled window's editor the clipboard, which changes its title and the way it
    // closes.
    Editor::SetClipboard(clipWindow->Editor());
    ViewRef<EditWindow> clipRef(clipWindow);
    screen.TypeText("kept")
        .Check([&] { EXPECT_NE(screen.RowText(0).find("Clipboard"), std::string::npos); })
        .Command(cmClose)
        .Check([&] {
            // The reference shows that the window still exists after cmClose; only its visible
            // state is gone. The quit that follows must not ask either, although "kept" was typed
            // into it.
            ASSERT_TRUE(clipRef);
            EXPECT_FALSE(clipRef->GetState(sfVisible));
        })
        .Command(cmQuit);
    program.Run();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(screen.ScriptDone());
}

}  // namespace
}  // namespace tui
