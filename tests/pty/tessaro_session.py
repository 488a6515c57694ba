"""Tessaro in a pseudo-terminal read by pyte: start it, type keys as xterm sends them, read
the screen's text and PC attributes. Used by the pty tests and the README's screenshots."""
import fcntl
import os
import pty
import select
import shutil
import struct
import termios
import time

import pyte
from pyte import graphics

# What xterm (TERM=xterm-256color, keypad mode as ncurses sets it) sends.
KEYS = {
    "F1": b"\x1bOP", "F2": b"\x1bOQ", "F3": b"\x1bOR", "F4": b"\x1bOS", "F5": b"\x1b[15~",
    "F10": b"\x1b[21~", "Shift-F1": b"\x1b[1;2P", "Alt-F3": b"\x1b[1;3R",
    "Ctrl-F6": b"\x1b[17;5~", "Ctrl-F7": b"\x1b[18;5~",
    "Tab": b"\t", "Shift-Tab": b"\x1b[Z", "Enter": b"\r", "Esc": b"\x1b", "Space": b" ",
    "Backspace": b"\x7f", "Up": b"\x1bOA", "Down": b"\x1bOB", "Right": b"\x1bOC",
    "Left": b"\x1bOD", "Home": b"\x1bOH", "End": b"\x1bOF", "Del": b"\x1b[3~",
    "Ctrl-Y": b"\x19", "Ctrl-C": b"\x03",
}

_ANSI_NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]
_ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]


class PcScreen(pyte.Screen):
    """pyte 0.8.0 folds the bright colours 90-97/100-107 into bold; keep them apart."""

    def select_graphic_rendition(self, *attrs, **kwargs):
        fixed = []
        for a in attrs:
            if 90 <= a <= 97:
                fixed += [38, 5, a - 90 + 8]
            elif 100 <= a <= 107:
                fixed += [48, 5, a - 100 + 8]
            else:
                fixed.append(a)
        super().select_graphic_rendition(*fixed, **kwargs)


def _pc_colour(value, default):
    if value == "default":
        return default
    if value in _ANSI_NAMES:
        return _ANSI_TO_PC[_ANSI_NAMES.index(value)]
    index = graphics.FG_BG_256.index(value)
    return _ANSI_TO_PC[index & 7] | (index & 8)


def attr_of(screen, x, y):
    """The PC attribute byte of the cell at column x, row y."""
    cell = screen.buffer[y][x]
    fg, bg = _pc_colour(cell.fg, 7), _pc_colour(cell.bg, 0)
    if cell.reverse:
        fg, bg = bg, fg
    return (bg << 4) | fg


class Session:
    def __init__(self, program, args=(), cwd=None, columns=80, rows=25, env=None):
        self.columns, self.rows = columns, rows
        self.screen = PcScreen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.exit_code = None
        environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        for name in ("COLUMNS", "LINES", "NO_COLOR"):
            environment.pop(name, None)
        environment.update(env or {})
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            if cwd:
                os.chdir(cwd)
            os.execve(program, [program, *args], environment)
        self.pid, self.fd = pid, fd

    def pump(self, until=None, timeout=10.0, quiet=0.15):
        """Feeds output to pyte until `until()` holds and the output is quiet; False on timeout
        or when the program closed the terminal."""
        deadline, last = time.time() + timeout, time.time()
        while time.time() < deadline:
            ready, _, _ = select.select([self.fd], [], [], 0.03)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    return False
                if not data:
                    return False
                self.stream.feed(data)
                last = time.time()
            elif time.time() - last >= quiet and (until is None or until()):
                return True
        return False

    # Generous, since a sanitizer build on a busy machine starts slowly; a pass takes no longer.
    def wait_for(self, text, timeout=20.0):
        if not self.pump(lambda: text in self.text(), timeout=timeout):
            raise AssertionError(f"{text!r} did not appear; the screen:\n{self.text()}")

    def send(self, *keys):
        """Types keys by name (see KEYS), "Alt-x" for Esc-prefixed letters, or plain text."""
        for key in keys:
            if key in KEYS:
                data = KEYS[key]
            elif key.startswith("Alt-") and len(key) == 5:
                data = b"\x1b" + key[4].lower().encode()
            else:
                data = key.encode("utf-8")
            os.write(self.fd, data)
            # A lone Esc counts once no key follows it for 50 ms.
            self.pump(timeout=1.0, quiet=0.12 if data == b"\x1b" else 0.06)

    def text(self):
        return "\n".join(line.rstrip() for line in self.screen.display)

    def row(self, y):
        return self.screen.display[y]

    def attr(self, x, y):
        return attr_of(self.screen, x, y)

    def find(self, text):
        """(column, row) of the first place the text stands on the screen, or None."""
        for y, line in enumerate(self.screen.display):
            x = line.find(text)
            if x >= 0:
                return x, y
        return None

    def wait_exit(self, timeout=20.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.pump(timeout=0.2)
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done == self.pid:
                self.exit_code = os.waitstatus_to_exitcode(status)
                os.close(self.fd)
                return self.exit_code
        raise AssertionError("the program did not end; the screen:\n" + self.text())

    def kill(self):
        if self.exit_code is None:
            try:
                os.kill(self.pid, 15)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
            os.close(self.fd)
            self.exit_code = -15


def copy_test_gateway(source, path):
    """Copies the test fixture's gateway (KESTRUNE.CFG and its lists) from the source tree
    `source` into the directory `path`, with its three directories; returns `path`."""
    shutil.copytree(os.path.join(source, "tests", "fixtures", "gateway"), path,
                    dirs_exist_ok=True)
    for name in ("zcout", "fidoout", "spool"):
        os.mkdir(os.path.join(path, name))
    return path


def pass_about_box(session):
    """Waits for Tessaro's about box, closes it with Enter and waits until it is gone."""
    session.wait_for("Click me!")
    session.send("Enter")
    session.pump(lambda: "Click me!" not in session.text())
