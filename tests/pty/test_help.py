"""Tessaro's help in a pseudo-terminal (pyte, TERM=xterm-256color, 80x25): F1 on a field of the
general-settings dialog opens the modal help for its context, a link is followed with Tab and
Enter, Alt-F1 goes back, Esc closes; Shift-F1 on the desktop opens the index in a window that
stays on the desktop beside an editor window and is reused by the next request."""
import os
import shutil
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tessaro_session import Session, copy_test_gateway, pass_about_box  # noqa: E402

BIN = os.environ.get("KESTRUNE_BIN", "")
SOURCE = os.environ.get("KESTRUNE_SOURCE", "")
TESSARO = os.path.join(BIN, "tessaro")

# Alt-F1 as xterm sends it, and as Esc followed by F1 for terminals that keep Alt-F1.
ALT_F1 = {"xterm": b"\x1b[1;3P", "Esc F1": b"\x1b\x1bOP"}


@pytest.fixture
def gateway(tmp_path):
    """A gateway directory copied from the test fixture, with its three directories."""
    return copy_test_gateway(SOURCE, tmp_path)


def start(gateway, program=TESSARO):
    """Tessaro on the gateway's configuration, past the about box."""
    session = Session(program, [str(gateway / "KESTRUNE.CFG")], cwd=str(gateway))
    pass_about_box(session)
    return session


def send_bytes(session, data):
    os.write(session.fd, data)
    session.pump(timeout=1.0, quiet=0.1)


def count(session, text):
    return session.text().count(text)


@pytest.mark.parametrize("alt_f1", sorted(ALT_F1))
def test_f1_on_a_field_shows_its_help_and_links_lead_there_and_back(gateway, alt_f1):
    session = start(gateway)
    try:
        session.send("Alt-s", "a")
        session.wait_for("Kestrune-Setup")
        session.send("Alt-s")  # the switches: help context 20021
        session.send("F1")
        session.wait_for("Kestrune Help")
        # 78 columns wide, 7 rows lower than the screen, in the middle of the desktop.
        x, top = session.find("Kestrune Help")
        assert session.row(top)[1] == "╔" and session.row(top)[78] == "╗"
        assert session.row(top + 17)[1] == "╚"
        x, y = session.find("Schalter")
        assert session.attr(x, y) == 0x71  # the heading's colour code: blue on grey
        # The first link is selected, the others are links.
        link, y = session.find("Max Bytes pro Msg")
        assert session.attr(link, y) == 0x1E
        boss, boss_y = session.find("PKT Boss-Adresse")
        assert session.attr(boss, boss_y) == 0x7E
        session.send("Tab")
        assert session.attr(link, y) == 0x7E
        assert session.attr(boss, boss_y) == 0x1E
        session.send("Enter")
        session.wait_for("mit dem das Gateway Pakete")
        assert "Max Bytes pro Msg" not in session.text()
        send_bytes(session, ALT_F1[alt_f1])
        session.wait_for("Max Bytes pro Msg")
        assert session.attr(boss, boss_y) == 0x1E  # the link selected before is again
        session.send("Esc")
        session.pump(lambda: "Kestrune Help" not in session.text())
        assert "Kestrune-Setup" in session.text()  # back in the dialog
        session.send("Esc")
        session.pump(lambda: "Kestrune-Setup" not in session.text())
        session.send("Alt-x")
        assert session.wait_exit() == 0
    finally:
        session.kill()


def test_shift_f1_opens_the_index_beside_an_editor_window(gateway):
    session = start(gateway)
    try:
        session.send("Alt-d", "n")  # a new editor window over the whole desktop
        session.pump()
        session.send("Shift-F1")
        session.wait_for("Kestrune-Hilfe: Inhalt")
        # 50 by 18 in the middle of the screen, in front of the editor.
        x, top = session.find("Kestrune Help")
        assert session.row(top)[15] == "╔" and session.row(top)[64] == "╗"
        assert session.row(top + 17)[15] == "╚"
        assert session.attr(17, top + 1) == 0x31  # the heading: blue on cyan
        link, y = session.find("Tessaro und seine Men")
        assert session.attr(link, y) == 0x1E
        # F1 in it opens the help on the help window, modally and 78 columns wide.
        session.send("F1")
        session.wait_for("Das Hilfefenster")
        x, y = session.find("Das Hilfefenster")
        assert session.row(y - 1)[1] == "╔"
        session.send("Esc")
        session.pump(lambda: "Das Hilfefenster" not in session.text())
        # The editor comes to front; the help window stays on the desktop behind it.
        session.send("Tab")
        session.pump()
        assert session.row(1)[0] == "╔"
        # Shift-F1 brings the same window back instead of opening another.
        session.send("Shift-F1")
        session.wait_for("Kestrune-Hilfe: Inhalt")
        assert count(session, "Kestrune Help") == 1
        # Links are chosen by typing: the first that begins with the letters.
        link, y = session.find("Fido-Adressen")
        session.send("fi")
        assert session.attr(link, y) == 0x1E
        session.send("Enter")
        session.wait_for("Zone, Netz, Node")
        session.send("Esc")
        session.pump(lambda: "Kestrune Help" not in session.text())
        session.send("Alt-x")
        assert session.wait_exit() == 0
    finally:
        session.kill()


def test_without_the_help_file_f1_says_so_and_tessaro_goes_on(gateway, tmp_path_factory):
    # A copy of the program without the help file beside it.
    alone = tmp_path_factory.mktemp("bin") / "tessaro"
    shutil.copy2(TESSARO, alone)
    session = start(gateway, str(alone))
    try:
        session.send("Shift-F1")
        session.wait_for("Kann hilfe nicht")
        assert "Error" in session.text()
        session.send("Enter")
        session.pump(lambda: "Kann hilfe nicht" not in session.text())
        assert "Kestrune Help" not in session.text()
        session.send("Alt-x")
        assert session.wait_exit() == 0
    finally:
        session.kill()
