"""tuidemo in a pseudo-terminal: the desktop as it starts, a menu by Alt-letter and by mouse,
the controls dialog through Tab and Enter (and a validator refusing), a resize, Alt-X, and
the terminal left in its normal mode, also after SIGTERM."""
import signal
import termios

import pytest

from ptyprogram import Program, binary, private_modes

DEMO = binary("tuidemo")
MENU_BAR = "  File  Edit  Dialogs  Window  Help"
STATUS = " F1 About  F2 Controls  F3 Open  F10 Menu  Alt-X Exit"


@pytest.fixture
def demo():
    program = Program([DEMO])
    program.wait_for("Text 2")
    yield program
    program.close()


def click(program, x, y):
    """A left click at a 0-based cell, as xterm reports it (SGR)."""
    program.type(f"\x1b[<0;{x + 1};{y + 1}M\x1b[<0;{x + 1};{y + 1}m".encode())


def assert_terminal_normal(program):
    modes = private_modes(program.output)
    for mode in (1000, 1002, 1006, 1036, 1049, 2004):
        assert not modes.get(mode, False), f"mode {mode} left on"
    attributes = program.terminal_modes()
    assert attributes[3] & termios.ICANON and attributes[3] & termios.ECHO


def test_start_shows_menu_windows_and_status(demo):
    assert demo.row(0).startswith(MENU_BAR)
    assert demo.row(24).startswith(STATUS)
    assert "Line  1 of window 2" in demo.text()
    cells = {  # (x, y): attribute
        (2, 0): 0x74,    # menu bar hot letter
        (3, 0): 0x70,    # menu bar text
        (1, 24): 0x74,   # status line key
        (5, 24): 0x70,   # status line text
        (70, 20): 0x71,  # desktop pattern
        (5, 3): 0x1F,    # the active window's frame
        (2, 2): 0x17,    # the window behind it
        (7, 4): 0x1E,    # text in the blue window
    }
    for (x, y), attr in cells.items():
        assert demo.attr(x, y) == attr, (x, y, hex(demo.attr(x, y)))
    assert demo.screen.buffer[20][70].data == "\u2592"
    assert demo.screen.buffer[3][5].data == "\u2554"


def test_menu_by_alt_letter(demo):
    demo.send("Alt-d")
    demo.wait_for("Controls...")
    x, y = demo.find("Controls...")
    assert "F2" in demo.row(y) and "Message box..." in demo.row(y + 1)
    assert demo.attr(x, y) == 0x24 and demo.attr(x + 1, y) == 0x20  # highlighted, hot C
    demo.send("Down", "Enter")
    demo.wait_for("Save the changes?")
    demo.send("Enter")  # Yes, the first button
    demo.wait_for("You chose Yes.")
    demo.send("Enter")
    demo.pump()
    assert "You chose" not in demo.text()


def test_menu_by_mouse(demo):
    x, _ = demo.find("Dialogs")
    click(demo, x, 0)
    demo.wait_for("Input box...")
    x, y = demo.find("Message box...")
    click(demo, x, y)
    demo.wait_for("Save the changes?")
    x, y = demo.find("No")
    click(demo, x, y)
    demo.wait_for("You chose No.")
    demo.send("Esc")
    demo.pump()
    assert "You chose" not in demo.text()


def test_dialog_through_tab_and_enter(demo):
    demo.send("F2")
    demo.wait_for("Every control of the framework.")
    x, y = demo.find("Kestrune")
    assert demo.attr(x, y) == 0x2F  # selected on entry: typing replaces it
    demo.send("Gateway", "Tab", "42", "Tab", "xy", "Tab", "geheim")
    assert demo.find("XY") is not None  # the picture makes capitals
    assert demo.find("******") is not None and "geheim" not in demo.text()
    demo.send("Tab", "Space")  # the check boxes: Log file off
    assert demo.find("[ ] Log file") is not None
    demo.send("Enter")
    demo.wait_for("Name: Gateway")
    text = demo.text()
    for line in ("Number: 42", "Code: XY", "Password: 6 characters", "Options: 0000"):
        assert line in text
    demo.send("Enter")
    demo.pump()
    assert "Name: Gateway" not in demo.text()
    # The values stay for the next run of the dialog.
    demo.send("F2")
    demo.wait_for("Gateway")
    assert demo.find("[ ] Log file") is not None


def test_validator_refuses_and_keeps_the_dialog(demo):
    demo.send("F2")
    demo.wait_for("Every control")
    demo.send("Tab", "0", "Enter")
    demo.wait_for("Value not in the range 1 to 99")
    demo.send("Enter")
    demo.pump()
    assert "Value not in the range" not in demo.text()
    assert "Every control" in demo.text()
    demo.send("Esc")
    demo.pump()
    assert "Every control" not in demo.text()


def test_resize_lays_out_again(demo):
    demo.resize(100, 40)
    demo.pump(lambda: demo.row(39).startswith(STATUS))
    assert demo.row(0).startswith(MENU_BAR)
    assert demo.attr(99, 0) == 0x70 and demo.attr(99, 39) == 0x70
    demo.resize(70, 20)
    demo.wait_for("Terminal too small: 80x24 needed")
    demo.resize(80, 25)
    demo.pump(lambda: demo.row(24).startswith(STATUS))
    assert "Terminal too small" not in demo.text()


def test_window_menu_asks_the_terminal_for_fifty_lines(demo):
    demo.send("Alt-w")
    demo.wait_for("25/50 lines")
    demo.send("2")
    demo.pump(lambda: b"\x1b[8;50;80t" in demo.output)
    assert b"\x1b[8;50;80t" in demo.output
    assert "25/50 lines" not in demo.text()  # the menu closed; the terminal did not resize


def test_alt_x_ends_with_the_terminal_normal(demo):
    demo.send("Alt-x")
    assert demo.wait() == 0
    assert_terminal_normal(demo)


def test_sigterm_leaves_the_terminal_normal(demo):
    demo.send("Alt-d")
    demo.wait_for("Controls...")
    demo.signal(signal.SIGTERM)
    assert demo.wait() == -signal.SIGTERM
    assert_terminal_normal(demo)
