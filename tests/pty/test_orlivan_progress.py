"""Orlivan's progress bar is drawn only on a terminal: in a pseudo-terminal the bar of 79 cells
fills up, while on a pipe (the mail software's log) only the banner is written."""

import os
import pty
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tessaro_session import copy_test_gateway  # noqa: E402

BIN = os.environ["KESTRUNE_BIN"]
SOURCE = os.environ["KESTRUNE_SOURCE"]

BANNER = "BRISOLT/ORLIVAN"
EMPTY_CELLS = "\u2592" * 79  # code page 437 B1 in UTF-8
FULL_CELL = "\u2588"  # code page 437 DB


def make_gateway(messages=50):
    gateway = tempfile.mkdtemp(prefix="kestrune-pty.")
    copy_test_gateway(SOURCE, gateway)
    body = b"Text\r\n"
    message = (b"ABS: hugo@MEINEBOX.ZER\r\nBET: Test\r\nEDA: 19960305060809S+1\r\n"
               b"EMP: /Z-NETZ/TEST\r\nMID: 1@meinebox.zer\r\nLEN: %d\r\n\r\n" % len(body) + body)
    with open(os.path.join(gateway, "spool/puffer.zer"), "wb") as buffer:
        buffer.write(message * messages)
    return gateway


def environment():
    env = dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm", TZ="Europe/Berlin")
    env.pop("LANG", None)
    return env


def run_on_terminal(gateway):
    """Runs Orlivan with a pseudo-terminal as its standard output; its output and exit code."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(gateway)
        os.execve(os.path.join(BIN, "orlivan"), ["orlivan", "spool/puffer.zer"], environment())
    output = b""
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the terminal closes with the program
            break
        if not chunk:
            break
        output += chunk
    os.close(fd)
    _, status = os.waitpid(pid, 0)
    return output.decode("utf-8"), os.waitstatus_to_exitcode(status)


def test_the_bar_fills_up_on_a_terminal():
    gateway = make_gateway()
    try:
        output, code = run_on_terminal(gateway)
        assert code == 0
        assert BANNER in output
        assert EMPTY_CELLS + "\r" in output
        assert output.count(FULL_CELL) == 79
    finally:
        shutil.rmtree(gateway)


def test_an_empty_buffer_fills_the_bar_at_once():
    gateway = make_gateway(messages=0)
    try:
        output, code = run_on_terminal(gateway)
        assert code == 0
        assert EMPTY_CELLS + "\r" + FULL_CELL * 79 in output
    finally:
        shutil.rmtree(gateway)


def test_only_the_banner_goes_to_a_pipe():
    gateway = make_gateway()
    try:
        result = subprocess.run([os.path.join(BIN, "orlivan"), "spool/puffer.zer"], cwd=gateway,
                                env=environment(), stdout=subprocess.PIPE, check=True)
        output = result.stdout.decode("utf-8")
        assert BANNER in output
        assert "\u2592" not in output and FULL_CELL not in output
        assert len(result.stdout) < 1000
    finally:
        shutil.rmtree(gateway)
