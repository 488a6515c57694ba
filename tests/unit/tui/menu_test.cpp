// Menu bar and boxes: hot letters with code page 437 case, shortcuts before the focused view,
// disabled items, help contexts of items and the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "tui/desktop.h"
#include "tui/memory_screen.h"
#include "tui/menu_bar.h"
#include "tui/program.h"
#include "tui/window.h"

namespace tui {
namespace {

// A program with two menus on its bar that logs the commands reaching it, so a test can compare
// what the menu sent with what it expected. cmQuit is kept out of the log, so a quit passing
// through does not disturb the expected lists.
class RecordingProgram : public Program {
public:
    explicit RecordingProgram(Screen& screen) : Program(screen) {
        Menu edit = StandardEditMenuItems();
        SetMenuBar(std::make_unique<MenuBar>(
            Rect(0, 0, 80, 1),
            Menu{SubMenu("~D~atei", {Item("~\x99~ffnen", cmOpen, kbF3, "F3"),
                                     Item("~S~peichern", cmSave, kbF2, "F2"), Separator(),
                                     Item("E~x~it", cmQuit, AltKeyFor('X'), "Alt-X")}),
                 SubMenu("~E~dit", edit)}));
    }
    // The command is logged before the base handler runs, since that handler may clear the event.
    void HandleEvent(Event& event) override {
        if (event.what == evCommand && event.message.command != cmQuit) {
            commands.push_back(event.message.command);
        }
        Program::HandleEvent(event);
    }
    std::vector<uint16_t> commands;
};

// Logs the keys it gets.
class KeyView : public View {
public:
    // The vector is held by reference and must outlive the view. ofSelectable lets the view take
    // the focus, without which no key would be sent to it.
    KeyView(std::vector<KeyCode>& keys) : View(Rect(1, 1, 10, 2)), keys_(keys) {
        options_ |= ofSelectable;
    }
    void HandleEvent(Event& event) override {
        if (event.what == evKeyDown) {
            keys_.push_back(event.keyDown.code);
            ClearEvent(event);
        }
    }

private:
    std::vector<KeyCode>& keys_;
};

// Leaves the key code at its default, so that the menu has to recognise the key by its character
// and the Alt modifier alone.
Event AltWithChar(uint8_t ch) {
    Event event;
    event.what = evKeyDown;
    event.keyDown.charCode = ch;
    event.keyDown.modifiers = kbAltMod;
    return event;
}

// Sets both the code and the character, as for a plain key without modifiers.
Event TypedChar(uint8_t ch) {
    Event event;
    event.what = evKeyDown;
    event.keyDown.code = ch;
    event.keyDown.charCode = ch;
    return event;
}

// In code page 437 0x99 and 0x94 are the capital and small o umlaut, 0x8E and 0x84 the capital and
// small a umlaut, so ASCII case folding would not pair them. 'E' fails on "E~x~it" because the
// marked letter counts, not the first one, and a label without marks matches nothing.
TEST(MenuTest, HotLettersFoldCodePage437Case) {
    struct Case {
        const char* label;
        uint8_t ch;
        bool matches;
    };
    const Case cases[] = {
        {"~\x99~ffnen", 0x94, true}, {"~\x99~ffnen", 0x99, true},   {"~\x99~ffnen", 'O', false},
        {"E~x~it", 'x', true},       {"E~x~it", 'X', true},         {"E~x~it", 'E', false},
        {"~\x84~ndern", 0x8E, true}, {"no hot letter", 'n', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(HotLetterIs(c.label, c.ch), c.matches);
    }
}

// Each case is a key sequence with the commands it must yield. In the third, Alt-E leaves the open
// Datei box for the Edit box, where Enter takes the first item, cmUndo. Down twice after F10 ends
// on the second item, so the first Down opens the box at its first item. The Esc case expects no
// command and a bar closed by that single key.
TEST(MenuTest, AltLetterOpensTheBoxAndALetterChoosesAnItem) {
    struct Case {
        const char* name;
        std::vector<Event> keys;
        std::vector<uint16_t> commands;
    };
    const Case cases[] = {
        {"Alt-D, small oe", {KeyEventFor(AltKeyFor('D')), TypedChar(0x94)}, {cmOpen}},
        {"Alt-D, Alt with small oe", {KeyEventFor(AltKeyFor('D')), AltWithChar(0x94)}, {cmOpen}},
        {"Alt-D, Alt-E: the bar's letters come first",
         {KeyEventFor(AltKeyFor('D')), KeyEventFor(AltKeyFor('E')), KeyEventFor(kbEnter)},
         {cmUndo}},
        {"Alt-D, Enter", {KeyEventFor(AltKeyFor('D')), KeyEventFor(kbEnter)}, {cmOpen}},
        {"Alt-d by character", {AltWithChar('d'), TypedChar('s')}, {cmSave}},
        {"F10, Down, Down, Enter",
         {KeyEventFor(kbF10), KeyEventFor(kbDown), KeyEventFor(kbDown), KeyEventFor(kbEnter)},
         {cmSave}},
        {"F10, Right, Alt-D, Esc",
         {KeyEventFor(kbF10), KeyEventFor(kbRight), KeyEventFor(AltKeyFor('D')),
          KeyEventFor(kbEsc)},
         {}},
        {"shortcut", {KeyEventFor(kbF3)}, {cmOpen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryScreen screen;
        RecordingProgram program(screen);
        // The keys are queued before Run starts and played in order, so the check queued after
        // them sees the state they leave behind.
        for (const Event& key : c.keys) {
            screen.Post(key);
        }
        screen.Check([&] { EXPECT_FALSE(program.GetMenuBar()->IsOpen()); });
        program.Run();
        EXPECT_EQ(program.commands, c.commands);
        EXPECT_EQ(screen.Verdict(), "");
    }
}

TEST(MenuTest, OpenBoxShowsItemsShortcutsAndHighlight) {
    MemoryScreen screen;
    RecordingProgram program(screen);
    // The set of disabled commands does not belong to one program object. The test therefore
    // enables cmSave again after Run, or later tests would find it disabled.
    View::DisableCommand(cmSave);
    screen.Press(AltKeyFor('D')).Check([&] {
        EXPECT_EQ(screen.RowText(0).substr(0, 15), "  Datei  Edit  ");
        EXPECT_EQ(screen.CellAt(2, 0).attr, 0x24);  // selected hot letter
        // The box's frame starts on row 1, so row 2 holds the first item, row 3 the disabled one
        // and row 4 the separator. The expected text is split after \x99 because the hex escape
        // would otherwise swallow the f's that follow.
        EXPECT_EQ(screen.RowText(2).substr(1, 21),
                  "\xB3 \x99"
                  "ffnen         F3 \xB3");
        EXPECT_EQ(screen.CellAt(3, 2).attr, 0x24);
        EXPECT_EQ(screen.CellAt(4, 2).attr, 0x20);
        EXPECT_EQ(screen.CellAt(4, 3).attr, 0x78);  // disabled
        EXPECT_EQ(screen.RowText(4).substr(1, 3), "\xC3\xC4\xC4");
    });
    // The disabled item cannot be chosen, by letter or Enter.
    screen.TypeText("s").Press(kbEnter).Check([&] { EXPECT_TRUE(program.GetMenuBar()->IsOpen()); });
    // Closes the box first, so that F2 is tried as a shortcut with the menu closed and not as a
    // key inside the box.
    screen.Press(kbEsc);
    screen.Press(kbF2).Check([&] { EXPECT_TRUE(program.commands.empty()); });
    program.Run();
    View::EnableCommand(cmSave);
    EXPECT_EQ(screen.Verdict(), "");
}

// F3 belongs to an enabled item and becomes cmOpen, so the view does not see it. F2 belongs to the
// disabled item and F5 to no item of this bar, and both arrive at the view.
TEST(MenuTest, ShortcutBecomesACommandBeforeTheFocusedView) {
    MemoryScreen screen;
    RecordingProgram program(screen);
    std::vector<KeyCode> keys;
    auto window = std::make_unique<Window>(Rect(0, 0, 40, 10), "w");
    window->Insert(std::make_unique<KeyView>(keys));
    program.InsertWindow(std::move(window));
    View::DisableCommand(cmSave);
    screen.Press(kbF3).Press(kbF2).Press(kbF5);
    program.Run();
    View::EnableCommand(cmSave);
    EXPECT_EQ(program.commands, std::vector<uint16_t>{cmOpen});
    // A disabled item's shortcut goes on to the focused view like any other key.
    EXPECT_EQ(keys, (std::vector<KeyCode>{kbF2, kbF5}));
    EXPECT_EQ(screen.Verdict(), "");
}

// The checks sit between key presses to follow the highlight step by step. From Cut, the first Up
// returns to Undo and the second wraps round to Clear at the bottom.
TEST(MenuTest, HighlightedItemGivesTheHelpContext) {
    MemoryScreen screen;
    RecordingProgram program(screen);
    screen.Press(AltKeyFor('E')).Check([&] { EXPECT_EQ(program.GetHelpCtx(), hcUndo); });
    screen.Press(kbDown).Check([&] { EXPECT_EQ(program.GetHelpCtx(), hcCut); });
    screen.Press(kbUp).Press(kbUp).Check([&] { EXPECT_EQ(program.GetHelpCtx(), hcClear); });
    screen.Press(kbEsc).Check([&] { EXPECT_EQ(program.GetHelpCtx(), hcNoContext); });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

// The bar reads "  Datei  Edit  ", so column 4 lies in Datei (2 to 6) and column 10 in Edit (9 to
// 12). The last click falls outside bar and box: it must close the menu, remove the box from the
// screen and add no command.
TEST(MenuTest, MouseOpensTheBarAndChoosesAnItem) {
    MemoryScreen screen;
    RecordingProgram program(screen);
    screen.Click(4, 0).Check([&] { EXPECT_TRUE(program.GetMenuBar()->IsOpen()); });
    screen.Click(5, 3);  // "Speichern"
    screen.Click(10, 0).Click(60, 20).Check([&] {
        EXPECT_FALSE(program.GetMenuBar()->IsOpen());
        EXPECT_FALSE(screen.Find("Undo"));
    });
    program.Run();
    EXPECT_EQ(program.commands, std::vector<uint16_t>{cmSave});
    EXPECT_EQ(screen.Verdict(), "");
}

}  // namespace
}  // namespace tui
