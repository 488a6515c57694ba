"""A full-screen program in a pseudo-terminal, its output read by pyte (PcScreen keeps the 16
PC colours apart), with helpers to type, wait for the screen, resize and end it."""
import fcntl
import os
import pty
import re
import select
import signal
import struct
import sys
import termios
import time

import pyte

from pcscreen import PcScreen, attr_of, text_of

HERE = os.path.dirname(os.path.abspath(__file__))


def binary(name):
    return os.path.join(os.environ.get("KESTRUNE_BIN", os.path.join(HERE, "../../build/bin")), name)


class Program:
    """Runs argv in an 80x25 (or cols x rows) pty. With job_control the program runs as the
    foreground job of a small shell (jobshell.py), so that it can stop itself with SIGTSTP."""

    def __init__(self, argv, cols=80, rows=25, term="xterm-256color", lang="C.UTF-8",
                 env=None, job_control=False):
        self.cols, self.rows = cols, rows
        self.screen = PcScreen(cols, rows)
        self.stream = pyte.ByteStream(self.screen)
        if not lang.upper().endswith(("UTF-8", "UTF8")):
            # pyte ignores the line-drawing character set while it decodes UTF-8
            self.stream.feed(b"\x1b%@")
        self.output = b""
        self.status = None
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("COLUMNS", "LINES", "NO_COLOR", "LC_ALL", "LC_CTYPE")}
        environment.update(TERM=term, LANG=lang, LC_ALL=lang)
        environment.update(env or {})
        if job_control:
            argv = [sys.executable, os.path.join(HERE, "jobshell.py")] + list(argv)
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
            os.execve(argv[0], argv, environment)
        self.pid, self.fd = pid, fd
        self.shell_modes = termios.tcgetattr(fd)

    def pump(self, until=None, timeout=3.0, quiet=0.1):
        """Reads output until `until()` holds and the output has been quiet for `quiet`
        seconds (or, without `until`, just until quiet); False on timeout or end of output."""
        deadline, last = time.time() + timeout, time.time()
        while time.time() < deadline:
            ready, _, _ = select.select([self.fd], [], [], 0.02)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:  # EIO: the program closed the terminal
                    return until is not None and until()
                if not data:
                    return until is not None and until()
                self.output += data
                self.stream.feed(data)
                last = time.time()
            elif time.time() - last >= quiet and (until is None or until()):
                return True
        return False

    def send(self, data, until=None, timeout=3.0):
        if isinstance(data, str):
            data = data.encode()
        os.write(self.fd, data)
        return self.pump(until, timeout)

    def wait_for(self, text, timeout=3.0):
        return self.pump(lambda: text in self.text(), timeout)

    def text(self):
        return text_of(self.screen)

    def row(self, y):
        return self.screen.display[y]

    def attr(self, x, y):
        return attr_of(self.screen, x, y)

    def find(self, text):
        """(x, y) of the first place where text shows, or None."""
        for y, line in enumerate(self.screen.display):
            x = line.find(text)
            if x >= 0:
                return x, y
        return None

    def resize(self, cols, rows):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        self.screen.resize(rows, cols)
        self.cols, self.rows = cols, rows

    def kill(self, sig):
        os.kill(self.pid, sig)

    def wait(self, timeout=5.0):
        """Exit code of the program (negative: the signal that ended it), reading its output
        to the end."""
        deadline = time.time() + timeout
        while self.status is None and time.time() < deadline:
            self.pump(timeout=0.1, quiet=0.05)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid != 0:
                self.status = os.waitstatus_to_exitcode(status)
        self.pump(timeout=0.3, quiet=0.1)
        return self.status

    def terminal_modes(self):
        return termios.tcgetattr(self.fd)

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        os.close(self.fd)


def private_modes(output):
    """The DEC private modes (1000, 1049, 2004, ...) as the output last left them: True set."""
    modes = {}
    for numbers, action in re.findall(rb"\x1b\[\?([0-9;]+)([hl])", output):
        for number in numbers.split(b";"):
            modes[int(number)] = action == b"h"
    return modes
