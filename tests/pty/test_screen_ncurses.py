"""The ncurses terminal layer in a pseudo-terminal, through tuiprobe: keys as terminals send
them, mouse, paste, colours per terminal kind, resize, suspend, and the terminal given back."""
import signal
import termios
import time

import pytest

from ptyprogram import Program, binary, private_modes

PROBE = binary("tuiprobe")
TERMINAL_MODES = (1000, 1002, 1006, 1036, 1049, 2004)


@pytest.fixture
def run():
    programs = []

    def start(**options):
        program = Program([PROBE], **options)
        programs.append(program)
        program.wait_for("Ready")
        return program

    yield start
    for program in programs:
        program.close()


def last_event(probe):
    return probe.row(9).strip("\u2592")


def assert_terminal_given_back(probe, output=None):
    modes = private_modes(probe.output if output is None else output)
    for mode in TERMINAL_MODES:
        assert not modes.get(mode, False), f"mode {mode} left on"
    assert modes.get(25, True), "cursor left hidden"
    attributes = probe.terminal_modes()
    assert attributes[3] & termios.ICANON and attributes[3] & termios.ECHO


@pytest.mark.parametrize("term", ["xterm-256color", "tmux-256color", "linux"])
@pytest.mark.parametrize("label, keys, shown", [
    ("F1", b"\x1bOP", "Key: 3B00 mod 0"),
    ("Shift-F1", b"\x1b[1;2P", "Key: 5400 mod 1"),
    ("Alt-F3", b"\x1b[1;3R", "Key: 6A00 mod 4"),
    ("Ctrl-F7", b"\x1b[18;5~", "Key: 6400 mod 2"),
    ("Shift-Del", b"\x1b[3;2~", "Key: 0700 mod 1"),
    ("Ctrl-Ins", b"\x1b[2;5~", "Key: 0400 mod 2"),
    ("Alt-Backspace", b"\x1b\x7f", "Key: 0800 mod 4"),
    ("Shift-Tab", b"\x1b[Z", "Key: 0F00 mod 1"),
    ("Alt-D", b"\x1bd", "Key: 2000 mod 4"),
    ("Esc then F3", b"\x1b\x1bOR", "Key: 6A00 mod 4"),
    ("Esc alone", b"\x1b", "Key: 011B mod 0"),
    ("Enter", b"\r", "Key: 1C0D mod 0 char 0D"),
    ("typed o umlaut", "ö".encode(), "Key: 0094 mod 0 char 94"),
    ("Ctrl-Left", b"\x1b[1;5D", "Key: 7300 mod 2"),
])
def test_keys_as_xterm_sends_them(run, term, label, keys, shown):
    if term == "linux" and keys.startswith(b"\x1bO"):
        keys = b"\x1b[[" + bytes([keys[-1] - ord("P") + ord("A")])  # the console's F1-F4
    probe = run(term=term)
    probe.type(keys, until=lambda: shown in last_event(probe))
    assert shown in last_event(probe), label


@pytest.mark.parametrize("term, keys, shown", [
    ("linux", b"\x1b[[A", "Key: 3B00 mod 0"),
    ("linux", b"\x1b[25~", "Key: 5400 mod 1"),
    ("linux", b"\x1b\t", "Key: 0F00 mod 1"),
    ("linux", b"\x1b[1~", "Key: 4700 mod 0"),
    ("tmux-256color", b"\x1b[2;2~", "Key: 0500 mod 1"),
])
def test_keys_of_other_terminals(run, term, keys, shown):
    probe = run(term=term)
    probe.type(keys, until=lambda: shown in last_event(probe))
    assert shown in last_event(probe)


@pytest.mark.parametrize("term, press, release", [
    ("xterm-256color", b"\x1b[<0;12;6M", b"\x1b[<0;12;6m"),
    ("tmux-256color", b"\x1b[M ,&", b"\x1b[M#,&"),
    ("tmux-256color", b"\x1b[<0;12;6M", b"\x1b[<0;12;6m"),
])
def test_mouse_press_release_and_double_press(run, term, press, release):
    probe = run(term=term)
    probe.type(press, until=lambda: "Mouse: 0001 at 11,5 buttons 1 double 0" in last_event(probe))
    probe.type(release, until=lambda: "Mouse: 0002 at 11,5 buttons 1" in last_event(probe))
    time.sleep(0.5)  # the next press starts a new pair
    # press and release arriving in one read, twice: the second press is a double press
    probe.type(press + release + press + release,
               until=lambda: "Down: 0001 at 11,5 buttons 1 double 1" in probe.row(10))
    assert "double 1" in probe.row(10)


def test_drag_and_wheel(run):
    probe = run()
    probe.type(b"\x1b[<0;12;6M\x1b[<32;14;7M",
               until=lambda: "Mouse: 0004 at 13,6 buttons 1" in last_event(probe))
    probe.type(b"\x1b[<0;14;7m\x1b[<65;3;3M",
               until=lambda: "Mouse: 0010 at 2,2 buttons 0 double 0 wheel 2" in last_event(probe))
    assert "wheel 2" in last_event(probe)


def test_bracketed_paste_is_one_event(run):
    probe = run()
    probe.type("\x1b[200~Grüße\r\x1bx€\x1b[201~".encode(),
               until=lambda: "Paste:" in last_event(probe))
    assert probe.row(9).startswith("\u2592\u2592Paste: [Grüße")
    assert "events 1" in probe.row(8)
    assert private_modes(probe.output)[2004]


@pytest.mark.parametrize("term, colours, samples", [
    # (x, y) -> attribute as the terminal shows it; 9F keeps its bright foreground, and its
    # bright background is shown dark
    ("xterm-256color", 256, {(1, 0): 0x74, (2, 2): 0x1F, (13, 3): 0x1E, (18, 3): 0x7E,
                             (23, 3): 0x30, (28, 3): 0x1F, (33, 3): 0x4F, (38, 3): 0x08,
                             (70, 20): 0x71}),
    ("tmux-256color", 256, {(1, 0): 0x74, (13, 3): 0x1E, (38, 3): 0x08}),
])
def test_attributes_in_sixteen_colours(run, term, colours, samples):
    probe = run(term=term)
    assert "Colour" in probe.row(8)
    for (x, y), attr in samples.items():
        assert probe.attr(x, y) == attr, (x, y, hex(probe.attr(x, y)))


@pytest.mark.parametrize("term", ["xterm", "linux", "screen"])
def test_eight_colours_show_bright_foregrounds_bold(run, term):
    probe = run(term=term)
    yellow = probe.screen.buffer[3][13]
    assert (yellow.fg, yellow.bg, yellow.bold) == ("brown", "blue", True)
    grey = probe.screen.buffer[20][70]
    assert (grey.fg, grey.bg, grey.bold) == ("blue", "white", False)
    red = probe.screen.buffer[0][1]
    assert (red.fg, red.bg, red.bold) == ("red", "white", False)


def test_no_color_gives_black_and_white(run):
    probe = run(env={"NO_COLOR": "1"})
    assert "BlackWhite" in probe.row(8)
    bar = probe.screen.buffer[0][3]
    assert bar.reverse and (bar.fg, bar.bg) == ("default", "default")
    frame = probe.screen.buffer[2][2]
    assert frame.reverse and frame.bold


def test_empty_no_color_keeps_colours(run):
    probe = run(env={"NO_COLOR": ""})
    assert "Colour" in probe.row(8)


def test_terminal_without_colours_is_monochrome(run):
    probe = run(term="vt100")
    assert "Monochrome" in probe.row(8)


def test_without_utf8_lines_come_from_the_line_drawing_set(run):
    probe = run(lang="C")
    assert probe.row(2).startswith("\u2592\u2592\u250c\u2500\u2500")
    assert probe.row(3)[3:9] == "??????"
    assert b"\x1b(0" in probe.output or b"\x0e" in probe.output


def test_without_utf8_a_byte_of_no_character_costs_no_later_key(run):
    # A terminal in UTF-8 under an ASCII locale: the two bytes of "ü" are no character there and
    # are dropped, but the key typed right behind them still arrives.
    probe = run(lang="C")
    probe.type("üb".encode(), until=lambda: "char 62" in last_event(probe))
    assert "Key: 3062 mod 0 char 62" in last_event(probe)


def test_resize_is_a_broadcast_and_the_screen_follows(run):
    probe = run()
    probe.resize(100, 50)
    probe.pump(lambda: "Size: 100x50" in probe.text())
    assert "Broadcast: 7F80" in last_event(probe)
    assert "Alt-X" in probe.row(49)
    assert probe.attr(99, 49) == 0x70


def test_alt_x_ends_and_gives_the_terminal_back(run):
    probe = run()
    assert private_modes(probe.output)[1049]
    probe.type(b"\x1bx")
    assert probe.wait() == 0
    assert_terminal_given_back(probe)
    assert b"tuiprobe: 1 events" in probe.output


@pytest.mark.parametrize("sig", [signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT])
def test_terminal_given_back_after_a_signal(run, sig):
    probe = run()
    probe.signal(sig)
    assert probe.wait() == -sig
    assert_terminal_given_back(probe)


@pytest.mark.parametrize("term", ["xterm-256color", "linux"])
def test_ctrl_z_suspends_and_fg_redraws(run, term):
    probe = run(job_control=True, term=term)
    probe.type(b"\x1b[<0;4;4M\x1b[<0;4;4m")
    probe.type(b"\x1a", until=lambda: b"[stopped]" in probe.output)
    stopped_at = probe.output.index(b"[stopped]")
    assert_terminal_given_back(probe, probe.output[:stopped_at])
    probe.wait_for("Probe")
    resumed = private_modes(probe.output[stopped_at:])
    assert resumed[2004] and resumed[1006]
    assert resumed.get(1049, term == "linux")  # the console has no alternate screen
    assert "Probe" in probe.row(0) and "Alt-X" in probe.row(24)
    probe.type(b"\x1b[3~", until=lambda: "Key: 5300" in last_event(probe))
    probe.type(b"\x1bx")
    assert probe.wait() == 0
    assert_terminal_given_back(probe)
