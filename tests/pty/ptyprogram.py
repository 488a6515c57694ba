"""Any full-screen program in a pseudo-terminal, on the Tessaro session's pyte screen: with the
terminal type and locale chosen, optionally under a one-job shell (jobshell.py) so that it can
stop itself, keeping every byte it wrote (for the terminal modes it left set)."""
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

from tessaro_session import PcScreen, Session

HERE = os.path.dirname(os.path.abspath(__file__))


def binary(name):
    return os.path.join(os.environ.get("KESTRUNE_BIN", os.path.join(HERE, "../../build/bin")), name)


class Program(Session):
    def __init__(self, argv, columns=80, rows=25, term="xterm-256color", lang="C.UTF-8",
                 env=None, job_control=False):
        # Session starts Tessaro as xterm in UTF-8; here the terminal and locale are chosen.
        self.columns, self.rows = columns, rows
        self.screen = PcScreen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        if not lang.upper().endswith(("UTF-8", "UTF8")):
            # pyte ignores the line-drawing character set while it decodes UTF-8
            self.stream.feed(b"\x1b%@")
        self.output = b""
        self.exit_code = None
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("COLUMNS", "LINES", "NO_COLOR", "LC_ALL", "LC_CTYPE")}
        environment.update(TERM=term, LANG=lang, LC_ALL=lang)
        environment.update(env or {})
        if job_control:
            argv = [sys.executable, os.path.join(HERE, "jobshell.py")] + list(argv)
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            os.execve(argv[0], argv, environment)
        self.pid, self.fd = pid, fd

    def pump(self, until=None, timeout=10.0, quiet=0.1):
        """Session.pump, keeping the output in self.output."""
        deadline, last = time.time() + timeout, time.time()
        while time.time() < deadline:
            ready, _, _ = select.select([self.fd], [], [], 0.02)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:  # EIO: the program closed the terminal
                    data = b""
                if not data:
                    return until is not None and until()
                self.output += data
                self.stream.feed(data)
                last = time.time()
            elif time.time() - last >= quiet and (until is None or until()):
                return True
        return False

    def type(self, data, until=None, timeout=10.0):
        """Writes raw bytes, then reads until `until()` holds (or the output is quiet)."""
        os.write(self.fd, data)
        return self.pump(until, timeout)

    def resize(self, columns, rows):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.screen.resize(rows, columns)
        self.columns, self.rows = columns, rows

    def signal(self, number):
        os.kill(self.pid, number)

    def wait(self, timeout=20.0):
        """Exit code (negative: the signal that ended it), with the output read to the end;
        the terminal stays open for terminal_modes()."""
        deadline = time.time() + timeout
        while self.exit_code is None and time.time() < deadline:
            self.pump(timeout=0.1, quiet=0.05)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid != 0:
                self.exit_code = os.waitstatus_to_exitcode(status)
        self.pump(timeout=0.3, quiet=0.1)
        return self.exit_code

    def terminal_modes(self):
        return termios.tcgetattr(self.fd)

    def close(self):
        if self.exit_code is None:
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
