// Event routing, focus, modal runs and the ownership of the view tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/memory_screen.h"
#include "tui/program.h"

namespace tui {
namespace {

// Records the keys it sees in a shared log and optionally takes one.
class KeyLogger : public View {
public:
    // The log is held by reference, so several loggers can write to one vector and the order of
    // its entries is the order in which the views were given the key. The default kbNoKey matches
    // none of the keys these tests send, so such a logger only listens.
    KeyLogger(const Rect& bounds, std::string name, std::vector<std::string>& log,
              KeyCode takes = kbNoKey)
        : View(bounds), name_(std::move(name)), log_(log), takes_(takes) {
        options_ |= ofSelectable;
    }
    void HandleEvent(Event& event) override {
        View::HandleEvent(event);
        // The type is read after the base handler has run, so only what that handler left as a key
        // press is logged.
        if (event.what == evKeyDown) {
            // Logged before the key may be taken, so a view that takes it still appears in the log
            // as the last one to see it.
            log_.push_back(name_);
            if (event.keyDown.code == takes_) {
                ClearEvent(event);
            }
        }
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
    KeyCode takes_;
};

// The views go in as first, pre, post but must log as pre, first, post, which shows that the
// options decide the order of delivery and not the insertion.
TEST(GroupTest, PreProcessSeesKeysBeforeTheFocusedViewAndTheDialogLast) {
    MemoryScreen screen;
    Program program(screen);
    std::vector<std::string> log;
    auto dialog = std::make_unique<Dialog>(Rect(10, 5, 50, 15), "d");
    View* first = dialog->Insert(std::make_unique<KeyLogger>(Rect(1, 1, 5, 2), "first", log));
    auto pre = std::make_unique<KeyLogger>(Rect(1, 3, 5, 4), "pre", log);
    pre->ChangeOptions(ofPreProcess, true);
    // With pre left selectable, Tab would stop there, since it follows first in insertion order.
    // The focus expected at the end is on post.
    pre->ChangeOptions(ofSelectable, false);
    dialog->Insert(std::move(pre));
    auto post = std::make_unique<KeyLogger>(Rect(1, 4, 5, 5), "post", log);
    post->ChangeOptions(ofPostProcess | ofSelectable, true);
    View* postView = dialog->Insert(std::move(post));
    Dialog* d = program.InsertWindow(std::move(dialog));
    // Inserting a selectable view makes it the current one, so the focus has to be put back on
    // first once all are in.
    first->Select();

    Event key = KeyEventFor(kbTab);
    d->HandleEvent(key);
    // The dialog moved the focus only after every child had the key.
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "first", "post"}));
    EXPECT_EQ(d->Current(), postView);
}

// Because first takes the key, the second view is not asked and the dialog finds no Tab left to
// move the focus with. Compare the test above, where the same key is left alone and the focus
// moves.
TEST(GroupTest, FocusedControlCanKeepTheTabKey) {
    MemoryScreen screen;
    Program program(screen);
    std::vector<std::string> log;
    auto dialog = std::make_unique<Dialog>(Rect(10, 5, 50, 15), "d");
    View* first =
        dialog->Insert(std::make_unique<KeyLogger>(Rect(1, 1, 5, 2), "first", log, kbTab));
    dialog->Insert(std::make_unique<KeyLogger>(Rect(1, 2, 5, 3), "second", log));
    Dialog* d = program.InsertWindow(std::move(dialog));
    first->Select();
    Event key = KeyEventFor(kbTab);
    d->HandleEvent(key);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(d->Current(), first);
}

TEST(GroupTest, TabWalksInInsertionOrderAndWraps) {
    MemoryScreen screen;
    Program program(screen);
    std::vector<std::string> log;
    auto dialog = std::make_unique<Dialog>(Rect(0, 0, 40, 10), "d");
    View* a = dialog->Insert(std::make_unique<KeyLogger>(Rect(1, 1, 5, 2), "a", log));
    View* b = dialog->Insert(std::make_unique<KeyLogger>(Rect(1, 2, 5, 3), "b", log));
    View* c = dialog->Insert(std::make_unique<KeyLogger>(Rect(1, 3, 5, 4), "c", log));
    // A disabled view is skipped in both directions. Starting from c, which was inserted last,
    // forward wraps to a, forward again passes b and reaches c, and backward passes b once more
    // and ends on a.
    b->SetState(sfDisabled, true);
    EXPECT_EQ(dialog->Current(), c);
    dialog->SelectNext(true);
    EXPECT_EQ(dialog->Current(), a);
    dialog->SelectNext(true);
    EXPECT_EQ(dialog->Current(), c);
    dialog->SelectNext(false);
    EXPECT_EQ(dialog->Current(), a);
}

// Refuses cmOK until allowed; counts the questions.
class Refuser : public View {
public:
    // Both are references to locals of the test, which can therefore change the answer while the
    // dialog is running.
    Refuser(int& asked, bool& allow) : View(Rect(1, 1, 2, 2)), asked_(asked), allow_(allow) {}
    bool Valid(uint16_t command) override {
        // This question asks whether the view itself is usable, not whether a command may end the
        // run. It is answered without counting, so that asked holds only the questions about
        // ending.
        if (command == cmValid) {
            return true;
        }
        ++asked_;
        return command != cmOK || allow_;
    }

private:
    int& asked_;
    bool& allow_;
};

// Each case gives the command that must come back and how often Refuser is asked on the way. The
// refused cmOK costs one question and the accepted one a second, hence 2. Cancelling, and closing,
// which is turned into cancelling, ask nothing. cmYes is asked about once and passes, as only cmOK
// can be refused.
TEST(GroupTest, ModalRunEndsWithACommandConfirmedByValid) {
    struct Case {
        const char* name;
        KeyCode key;
        uint16_t command;  // sent instead of the key when not 0
        uint16_t result;
        int asked;
    };
    const Case cases[] = {
        {"ok refused then accepted", kbNoKey, cmOK, cmOK, 2},
        {"esc cancels without asking", kbEsc, 0, cmCancel, 0},
        {"close becomes cancel", kbNoKey, cmClose, cmCancel, 0},
        {"yes ends the run", kbNoKey, cmYes, cmYes, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryScreen screen;
        Program program(screen);
        int asked = 0;
        bool allow = false;
        auto dialog = std::make_unique<Dialog>(Rect(0, 0, 40, 10), "d");
        dialog->Insert(std::make_unique<Refuser>(asked, allow));
        // Input is scripted before ExecuteDialog is called, because that call returns only when
        // the modal run is over.
        if (c.command != 0) {
            screen.Command(c.command);
        } else {
            screen.Press(c.key);
        }
        if (c.command == cmOK) {
            // This step sits between the two cmOK commands. It sees that the first was refused
            // after one question and then lets the second pass.
            screen.Check([&] {
                EXPECT_EQ(asked, 1);
                allow = true;
            });
            screen.Command(cmOK);
        }
        EXPECT_EQ(program.ExecuteDialog(std::move(dialog)), c.result);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(screen.Verdict(), "");
    }
}

// The commands are changed in the middle of the run: cmSave is disabled before, enabled inside and
// must be disabled again afterwards. The window loses sfActive to the dialog and must get it back.
TEST(GroupTest, ModalRunRestoresFocusAndCommands) {
    MemoryScreen screen;
    Program program(screen);
    Window* window = program.InsertWindow(std::make_unique<Window>(Rect(0, 0, 40, 10), "w"));
    ASSERT_TRUE(window->GetState(sfFocused | sfActive));
    View::DisableCommand(cmSave);
    screen.Check([&] {
        EXPECT_FALSE(window->GetState(sfActive));
        View::EnableCommand(cmSave);
    });
    screen.Press(kbEsc);
    program.ExecuteDialog(std::make_unique<Dialog>(Rect(0, 0, 40, 10), "d"));
    EXPECT_TRUE(window->GetState(sfFocused | sfActive));
    EXPECT_FALSE(View::CommandEnabled(cmSave));
    // The command set is reached through static calls on View and belongs to no single program, so
    // the test puts cmSave back for those that follow.
    View::EnableCommand(cmSave);
    EXPECT_EQ(screen.Verdict(), "");
}

class ContextView : public View {
public:
    // The view is selectable so that it becomes the dialog's current view, from which the search
    // for a help context starts.
    ContextView(uint16_t context) : View(Rect(1, 1, 5, 2)) {
        options_ |= ofSelectable;
        helpCtx_ = context;
    }
};

// A context of 0 means none, and the first other value on the way from control to dialog to
// desktop wins. With 0, 99, 7 the control has nothing to say, so the dialog's 99 hides the
// desktop's 7. If all are 0 the result is 0.
TEST(GroupTest, HelpContextFallsBackToTheOwners) {
    struct Case {
        uint16_t control, dialog, desktop;
        uint16_t expected;
    };
    const Case cases[] = {
        {20014, 0, 7, 20014},
        {0, 99, 7, 99},
        {0, 0, 7, 7},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        MemoryScreen screen;
        Program program(screen);
        auto dialog = std::make_unique<Dialog>(Rect(0, 0, 40, 10), "d");
        dialog->SetHelpCtx(c.dialog);
        dialog->Insert(std::make_unique<ContextView>(c.control));
        program.GetDesktop()->SetHelpCtx(c.desktop);
        // The context is asked for during the modal run, while the dialog and its control hold the
        // focus.
        screen.Check([&] { EXPECT_EQ(program.GetHelpCtx(), c.expected); });
        program.ExecuteDialog(std::move(dialog));
    }
}

// A window that closes itself from its own event handler and reports its destruction.
class SelfClosing : public Window {
public:
    SelfClosing(bool& destroyed) : Window(Rect(0, 0, 30, 10), "s"), destroyed_(destroyed) {}
    ~SelfClosing() override { destroyed_ = true; }
    // The flag counts only for cmValid, the question put on insertion. Other commands, cmClose
    // among them, are not refused.
    bool Valid(uint16_t command) override { return command != cmValid || valid; }
    bool valid = true;

private:
    bool& destroyed_;
};

TEST(GroupTest, ClosedWindowIsFreedAndItsObserversSeeNull) {
    MemoryScreen screen;
    Program program(screen);
    bool destroyed = false;
    Window* other = program.InsertWindow(std::make_unique<Window>(Rect(0, 0, 30, 10), "o"));
    auto* window = program.InsertWindow(std::make_unique<SelfClosing>(destroyed));
    // The raw pointer dangles once the window is closed, so the check goes through this reference,
    // which turns null when the window is destroyed.
    ViewRef<Window> ref(window);
    // The step runs inside Run, so the window has to be freed while the program is still going and
    // not merely when the desktop is torn down. The focus must have passed to the other window by
    // then.
    screen.Command(cmClose).Check([&] {
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(ref);
        EXPECT_EQ(program.GetDesktop()->Current(), other);
        EXPECT_TRUE(other->GetState(sfFocused | sfActive));
    });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST(GroupTest, InvalidWindowIsNotInserted) {
    MemoryScreen screen;
    Program program(screen);
    bool destroyed = false;
    auto window = std::make_unique<SelfClosing>(destroyed);
    window->valid = false;
    // Ownership moves into the call even when the window is refused, so the window is destroyed
    // there and the caller gets null.
    EXPECT_EQ(program.InsertWindow(std::move(window)), nullptr);
    EXPECT_TRUE(destroyed);
    // The one child counted here is the desktop's own, as the refused window is already gone.
    EXPECT_EQ(program.GetDesktop()->ChildCount(), 1u);
}

}  // namespace
}  // namespace tui
