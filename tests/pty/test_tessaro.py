"""Tessaro in a pseudo-terminal (pyte, TERM=xterm-256color, 80x25): start and about box, a
settings edit by keys seen in the file on disk, the paths dialog creating a directory, the user
list saved with its backup, two windows cascaded and tiled, a modified window on Alt-X, the
usage text; and the converters reading what Tessaro wrote."""
import contextlib
import glob
import os
import shutil
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tessaro_session import Session, copy_test_gateway, pass_about_box  # noqa: E402

BIN = os.environ.get("KESTRUNE_BIN", "")
SOURCE = os.environ.get("KESTRUNE_SOURCE", "")
TESSARO = os.path.join(BIN, "tessaro")


@pytest.fixture
def gateway(tmp_path):
    """A gateway directory copied from the test fixture, with its three directories."""
    return copy_test_gateway(SOURCE, tmp_path)


@contextlib.contextmanager
def tessaro(gateway, past_about_box=True):
    """Tessaro on the gateway's configuration (an absolute path), by default past the about
    box; it is killed at the end unless it has ended by then."""
    session = Session(TESSARO, [str(gateway / "KESTRUNE.CFG")], cwd=str(gateway))
    try:
        if past_about_box:
            pass_about_box(session)
        else:
            session.wait_for("Click me!")
        yield session
    finally:
        session.kill()


def quit_with_alt_x(session):
    session.send("Alt-x")
    assert session.wait_exit() == 0


def type_new_spool_directory(session, name):
    """In the paths dialog: the spool field gets a directory that does not exist, and Yes to
    the question creates it."""
    session.send("Alt-s", "p")
    session.wait_for("Kestrune-Setup - Pfade")
    session.send("Alt-s", name, "Tab")
    session.wait_for("Directory existiert nicht.")
    session.send("Enter")
    session.pump(lambda: "Directory existiert" not in session.text())


def read(path):
    with open(path, "rb") as f:
        return f.read()


def test_start_shows_the_about_box_once_and_alt_x_ends(gateway):
    with tessaro(gateway, past_about_box=False) as session:
        assert session.row(0).startswith("  Datei  Setup  Edit  Window")
        assert session.row(24).startswith(" F1 Hilfe  Alt-X Ende")
        assert "TESSARO" not in session.text()  # the logo is drawn in blocks
        assert "▄▄▄▄▄ ▄▄▄▄▄" in session.text()
        # The product line in red on light grey.
        x, y = session.find("Kestrune ZConnect-Fido-Gateway")
        assert session.attr(x, y) == 0x74
        session.send("Enter")
        session.pump(timeout=1.0)
        assert "Click me!" not in session.text()
        # The heap figure stands right-aligned at the end of the top row.
        assert session.row(0)[71:].strip().isdigit()
        quit_with_alt_x(session)


def test_a_settings_edit_by_keys_is_in_the_file(gateway):
    with tessaro(gateway) as session:
        session.send("Alt-s", "a")
        session.wait_for("Kestrune-Setup")
        assert "Namen und Adressen:" in session.text()
        session.send("Alt-o", "Ein Pty-Gate", "Tab", "Tab", "2:240/9")
        session.send("Alt-p", "neu")
        assert session.find("PKT Passwort     : ***") is not None
        session.send("Enter")
        session.pump(lambda: "Kestrune-Setup" not in session.text())
        quit_with_alt_x(session)
    text = read(gateway / "KESTRUNE.CFG")
    assert b"Origin        = Ein Pty-Gate\r\n" in text
    assert b"PacketEMP     = 2:240/9\r\n" in text
    assert b"PacketPW      = neu\r\n" in text
    assert text.endswith(b"MaxLen        = 100000\r\nmap=f7.n240.z2 nachbar.zer\r\n")
    assert not os.path.exists(gateway / "FIDOTEMP.CFG")


def test_the_paths_dialog_creates_a_directory_after_yes(gateway):
    with tessaro(gateway) as session:
        # Typed in the letter case it keeps, with a backslash that becomes '/'.
        type_new_spool_directory(session, "inbox\\Neu")
        assert session.find("Spool Pfad       : inbox/Neu/") is not None
        assert os.path.isdir(gateway / "inbox" / "Neu")
        session.send("Enter")
        session.pump(lambda: "Pfade" not in session.text())
        quit_with_alt_x(session)
    assert b"FileInDir     = inbox/Neu/\r\n" in read(gateway / "KESTRUNE.CFG")


def test_the_user_list_is_saved_with_its_backup(gateway):
    original = read(gateway / "USER.TXT")
    with tessaro(gateway) as session:
        session.send("Alt-s", "u")
        session.wait_for("hugo@MEINEBOX.ZER")
        session.send("End", "Enter", "erna@MEINEBOX.ZER = Erna Ente")
        session.send("F2")
        session.pump(timeout=1.0)
        quit_with_alt_x(session)
    assert read(gateway / "USER.BAK") == original
    assert b"erna@MEINEBOX.ZER = Erna Ente" in read(gateway / "USER.TXT")
    assert read(gateway / "USER.TXT").startswith(original.rstrip(b"\r\n"))


def frames_of(session):
    """(column, row) of every window's top-left corner on the desktop."""
    corners = []
    for y in range(1, 24):
        line = session.row(y)
        for x, ch in enumerate(line):
            if ch in "╔┌":
                corners.append((x, y))
    return corners


def test_ctrl_f6_cascades_and_ctrl_f7_tiles_two_windows(gateway):
    with tessaro(gateway) as session:
        session.send("Alt-s", "u")
        session.wait_for("hugo@")
        # "~A~rea-Datei" shares its hot letter with the first item: the arrows reach it.
        session.send("Alt-s", "Down", "Down", "Down", "Enter")
        session.wait_for("FLEA.GER")
        session.send("Ctrl-F6")
        cascaded = frames_of(session)
        assert cascaded == [(0, 1), (1, 2)]
        session.send("Ctrl-F7")
        tiled = frames_of(session)
        assert sorted(tiled) == [(0, 1), (40, 1)]
        quit_with_alt_x(session)


def test_a_modified_window_is_asked_about_on_alt_x(gateway):
    with tessaro(gateway) as session:
        session.send("Alt-s", "u")
        session.wait_for("hugo@")
        session.send("x")
        session.send("Alt-x")
        session.wait_for("has been modified. Save?")
        session.send("Esc")
        session.pump(lambda: "modified" not in session.text())
        assert session.exit_code is None
        session.send("Alt-x")
        session.wait_for("has been modified. Save?")
        session.send("Alt-n")
        assert session.wait_exit() == 0
    assert not os.path.exists(gateway / "USER.BAK")


@pytest.mark.parametrize("argument", ["?", "/?", "/H", "/h", "-h", "--help"])
def test_the_usage_text_needs_no_screen(argument, tmp_path):
    result = subprocess.run([TESSARO, argument], capture_output=True, cwd=tmp_path)
    assert result.returncode == 0
    lines = result.stdout.decode().split("\n")
    assert lines[1:4] == ["", "Parameter: TESSARO.EXE [Datei-Name]",
                          "Beispiel : TESSARO.EXE KESTRUNE.CFG, TESSARO.EXE FIDO.CFG"]
    assert lines[0]
    assert b"\x1b" not in result.stdout
    assert result.stderr == b""
    assert os.listdir(tmp_path) == []


def test_the_converters_read_what_tessaro_wrote(gateway):
    with tessaro(gateway) as session:
        type_new_spool_directory(session, "eingang")
        session.send("Enter")
        session.pump(lambda: "Pfade" not in session.text())
        session.send("Alt-s", "a")
        session.wait_for("Kestrune-Setup")
        session.send("Alt-o", "Geschrieben von Tessaro", "Enter")
        session.pump(lambda: "Kestrune-Setup" not in session.text())
        quit_with_alt_x(session)
    listing = subprocess.run([os.path.join(BIN, "orlivan")], capture_output=True, cwd=gateway,
                             env=dict(os.environ, LC_ALL="C.UTF-8"))
    assert listing.returncode == 0
    out = listing.stdout.decode()
    assert "Standard-Origin:                 Geschrieben von Tessaro" in out
    assert "Fido-Datei-Inbound (f. Attches): eingang/" in out
    assert "Packetempfänger (i.A. Server):   2:240/1" in out
    # Dunmarr finds the new spool directory and has Orlivan convert the buffer in it.
    shutil.copy(os.path.join(SOURCE, "examples", "gateway", "SPOOL", "PUFFER.ZER"),
                gateway / "eingang" / "PUFFER.ZER")
    run = subprocess.run([os.path.join(BIN, "dunmarr"), "F"], capture_output=True, cwd=gateway)
    assert run.returncode == 0
    assert glob.glob(str(gateway / "fidoout" / "*.pkt")), run.stdout + run.stderr


def test_f1_on_a_field_shows_its_help_and_shift_f1_the_index(gateway):
    with tessaro(gateway) as session:
        session.send("Alt-s", "a")
        session.wait_for("Kestrune-Setup")
        session.send("F1")
        session.wait_for("Kestrune Help")
        assert session.row(4).strip("│║ ").startswith("Kestrune-Adresse")
        session.send("Esc")
        session.pump(lambda: "Kestrune Help" not in session.text())
        assert "Namen und Adressen:" in session.text()
        session.send("Esc")
        session.send("Shift-F1")
        session.wait_for("Kestrune Help")
        assert "Kestrune-Hilfe: Inhalt" in session.text()
        quit_with_alt_x(session)
