"""The framework's editor in a pseudo-terminal, through tuiedit: open a file, type, select with
Shift and the arrows, cut and paste, find, save with F2, and the file on disk afterwards."""
import os
import tempfile

import pytest

from ptyprogram import Program, binary
from tessaro_session import KEYS

EDITOR = binary("tuiedit")

# What xterm sends for the modified keys (the plain ones are in KEYS).
SHIFT_RIGHT = b"\x1b[1;2C"
SHIFT_DEL = b"\x1b[3;2~"
SHIFT_INS = b"\x1b[2;2~"
CTRL_PGDN = b"\x1b[6;5~"
CTRL_PGUP = b"\x1b[5;5~"
ALT_X = b"\x1bx"


@pytest.fixture
def directory():
    with tempfile.TemporaryDirectory(prefix="kestrune-pty.") as path:
        yield path


@pytest.fixture
def run():
    programs = []

    def start(path):
        program = Program([EDITOR, path])
        programs.append(program)
        program.wait_for(os.path.basename(path))
        return program

    yield start
    for program in programs:
        program.close()


def test_edit_cut_paste_find_and_save(run, directory):
    path = os.path.join(directory, "USER.TXT")
    with open(path, "wb") as f:
        f.write(b"Fido Meier, 2:240/1\r\nZerberus Schulz, 2:240/2\r\n")
    editor = run(path)
    # Cut "Fido " from the first line and put it at the end of the second.
    editor.type(SHIFT_RIGHT * 5)
    assert editor.type(SHIFT_DEL, until=lambda: editor.find("Meier, 2:240/1") == (1, 2))
    editor.type(KEYS["Down"] + KEYS["End"] + b" ")
    assert editor.type(SHIFT_INS, until=lambda: "Schulz, 2:240/2 Fido" in editor.text())
    # A new line at the end of the text, with a letter that needs code page 437.
    editor.type(CTRL_PGDN + "Müller".encode() + KEYS["Enter"])
    editor.wait_for("Müller")
    # Find "zerberus" from the start through the Edit menu (Alt-E, F), letter case aside; the
    # found text is selected, so typing replaces it.
    editor.type(CTRL_PGUP)
    assert editor.type(b"\x1be", until=lambda: "Find..." in editor.text())
    assert editor.type(b"f", until=lambda: "Text to find" in editor.text())
    assert editor.type(b"zerberus\r", until=lambda: "Text to find" not in editor.text())
    assert editor.type(b"Cerberus", until=lambda: "Cerberus Schulz" in editor.text())
    assert editor.type(KEYS["F2"], until=lambda: "\u263c" not in editor.row(23))
    editor.type(ALT_X)
    assert editor.wait() == 0
    with open(path, "rb") as f:
        assert f.read() == ("Meier, 2:240/1\r\nCerberus Schulz, 2:240/2 Fido \r\n"
                            "Müller\r\n").encode("cp437")
    with open(os.path.join(directory, "USER.BAK"), "rb") as f:
        assert f.read() == b"Fido Meier, 2:240/1\r\nZerberus Schulz, 2:240/2\r\n"


def test_modified_editor_asks_on_exit_and_cancel_keeps_it(run, directory):
    path = os.path.join(directory, "AREAS.TXT")
    with open(path, "wb") as f:
        f.write(b"old\n")
    editor = run(path)
    assert editor.type(b"x", until=lambda: "xold" in editor.text())
    assert editor.type(ALT_X, until=lambda: "has been modified. Save?" in editor.text())
    assert editor.type(KEYS["Esc"], until=lambda: "has been modified" not in editor.text())
    assert "xold" in editor.text()
    assert editor.type(ALT_X, until=lambda: "has been modified. Save?" in editor.text())
    editor.type(b"y")
    assert editor.wait() == 0
    with open(path, "rb") as f:
        assert f.read() == b"xold\n"


# A full disk, as the shell's file-size limit (ulimit -f, in 512-byte blocks) makes it: the save
# is reported, and the file and its old backup stay as they were.
def test_failed_save_leaves_file_and_backup(directory):
    path = os.path.join(directory, "USER.TXT")
    old = b"old line\r\n" * 40
    with open(path, "wb") as f:
        f.write(old)
    with open(os.path.join(directory, "USER.BAK"), "wb") as f:
        f.write(b"older\r\n")
    editor = Program(["/bin/sh", "-c", 'ulimit -f 1; exec "$0" "$1"', EDITOR, path])
    try:
        editor.wait_for("USER.TXT")
        editor.type(b"x" * 200)
        assert editor.type(KEYS["F2"], until=lambda: "Error writing file" in editor.text())
        assert editor.type(KEYS["Enter"], until=lambda: "Error writing" not in editor.text())
        assert editor.type(ALT_X, until=lambda: "has been modified. Save?" in editor.text())
        editor.type(b"n")
        assert editor.wait() == 0
    finally:
        editor.close()
    with open(path, "rb") as f:
        assert f.read() == old
    with open(os.path.join(directory, "USER.BAK"), "rb") as f:
        assert f.read() == b"older\r\n"
    assert sorted(os.listdir(directory)) == ["USER.BAK", "USER.TXT"]


def test_delete_line_and_undo_as_terminals_send_them(run, directory):
    path = os.path.join(directory, "AREAS.TXT")
    with open(path, "wb") as f:
        f.write(b"first\r\nsecond\r\n")
    editor = run(path)
    assert editor.type(KEYS["Ctrl-Y"], until=lambda: "first" not in editor.text())
    assert editor.type(b"\x1b\x7f", until=lambda: "first" in editor.text())
    assert editor.type(KEYS["Ctrl-Y"] + KEYS["F2"], until=lambda: "\u263c" not in editor.row(23))
    editor.type(ALT_X)
    assert editor.wait() == 0
    with open(path, "rb") as f:
        assert f.read() == b"second\r\n"
