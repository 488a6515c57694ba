"""Tessaro at 80x24, the usual size of a terminal and an ssh session, on real configuration
files: both dialogs and an editor fit, Alt-X and Ctrl-C end it from the too-small notice, and
an OK without changes leaves what the converters read as it was, while one changed field
changes only its line of Orlivan's listing."""
import os
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tessaro_session import Session, copy_test_gateway, pass_about_box  # noqa: E402

BIN = os.environ.get("KESTRUNE_BIN", "")
SOURCE = os.environ.get("KESTRUNE_SOURCE", "")
TESSARO = os.path.join(BIN, "tessaro")

BASE = (b"KestruneName  = testgate\r\nZCBoxName     = MEINEBOX.ZER\r\n"
        b"ZCBoxAddress  = 2:240/5\r\nPacketEMP     = 2:240/1\r\n"
        b"ZCOutDir      = zcout/\r\nFidoOutDir    = fidoout/\r\n")
LONG = b"; " + b"x" * 300 + b"\r\nunbekannt = " + b"y" * 400 + b"\r\n"

# Configuration files as sysops have them.
CONFIGS = {
    "aliases": BASE + b"maxlaenge = 5000\r\nflag = splitting\r\nFlags = AreaLinkHack\r\n",
    "every flag spelling": BASE + b"FLAGS = specialpacket\r\nflag=CONVERTDOT\r\n"
                                  b"Flags = areafixhack\r\nflags = ConvertMAUS\r\n"
                                  b"Flags = Unbekannt\r\n",
    "map lines on both sides of NoPoints": BASE + b"map = f7.n240.z2 oben.zer\r\n"
                                                  b"Flags = NoPoints\r\n"
                                                  b"map = f8.n240.z2 unten.zer\r\n",
    "two Origin lines": BASE + b"Origin = Erstes Gate\r\nOrigin = Zweites Gate\r\n",
    "long unknown lines": BASE + LONG,
    "LF line ends and comments": BASE.replace(b"\r\n", b"\n") + b"# Kommentar\n; noch einer\n"
                                                                 b"GateID = KG\n",
    "UTF-8": BASE + "Origin = Gate in Köln\r\nOrganisation = Bär & Söhne\r\n".encode(),
    "absent keys": BASE,
    "a colon and values longer than the fields": BASE + b"Origin: mit Doppelpunkt\r\n"
                                                        b"KestruneName = " + b"k" * 39 +
                                                        b"\r\nPacketPW = sehrlanges\r\n",
}


def listing(gateway):
    """Orlivan's listing of the configuration (orlivan without a buffer)."""
    result = subprocess.run([os.path.join(BIN, "orlivan")], capture_output=True, cwd=gateway,
                            env=dict(os.environ, LC_ALL="C.UTF-8"))
    return result.returncode, result.stdout.decode(errors="replace").splitlines()


def session_at(gateway, columns=80, rows=24):
    return Session(TESSARO, [str(gateway / "KESTRUNE.CFG")], cwd=str(gateway),
                   columns=columns, rows=rows)


def ok_in(session, hot_key, title):
    """Opens a settings dialog from the Setup menu and leaves it with OK."""
    session.send("Alt-s", hot_key)
    session.wait_for(title)
    session.send("Enter")
    session.pump(lambda: title not in session.text())


@pytest.fixture
def gateway(tmp_path):
    return copy_test_gateway(SOURCE, tmp_path)


def test_at_80x24_both_dialogs_and_an_editor_fit(gateway):
    session = session_at(gateway)
    try:
        pass_about_box(session)
        assert session.row(23).startswith(" F1 Hilfe  Alt-X Ende")
        for hot_key, title, bottom in (("a", "Kestrune-Setup", "Max Bytes pro Msg"),
                                       ("p", "Kestrune-Setup - Pfade", "Fido Logfile")):
            session.send("Alt-s", hot_key)
            session.wait_for(title)
            x, y = session.find(bottom)
            # The frame's bottom row lies above the status line.
            assert y < 22 and "═══" in "\n".join(session.screen.display[y + 1:23])
            session.send("Esc")
            session.pump(lambda: title not in session.text())
        session.send("Alt-s", "u")
        session.wait_for("hugo@MEINEBOX.ZER")
        assert "USER.TXT" in session.row(1)
        assert session.row(22).startswith("╚")
        session.send("Alt-x")
        assert session.wait_exit() == 0
    finally:
        session.kill()


@pytest.mark.parametrize("key", ["Alt-x", "Ctrl-C"])
def test_alt_x_and_ctrl_c_end_tessaro_from_the_too_small_notice(gateway, key):
    session = session_at(gateway, columns=79, rows=20)
    try:
        session.wait_for("Terminal too small: 80x24 needed")
        session.send(key)
        assert session.wait_exit() == 0
    finally:
        session.kill()


@pytest.mark.parametrize("name", sorted(CONFIGS))
def test_an_unchanged_ok_keeps_the_listing_and_one_change_changes_one_line(gateway, name):
    config = gateway / "KESTRUNE.CFG"
    config.write_bytes(CONFIGS[name])
    before = listing(gateway)
    session = session_at(gateway)
    try:
        pass_about_box(session)
        ok_in(session, "a", "Kestrune-Setup")
        ok_in(session, "p", "Kestrune-Setup - Pfade")
        assert listing(gateway) == before
        assert (gateway / "KESTRUNE.BAK").exists()
        # One changed field: the Origin.
        session.send("Alt-s", "a")
        session.wait_for("Kestrune-Setup")
        session.send("Alt-o", "Neues Origin", "Enter")
        session.pump(lambda: "Kestrune-Setup" not in session.text())
        session.send("Alt-x")
        assert session.wait_exit() == 0
    finally:
        session.kill()
    code, after = listing(gateway)
    assert code == before[0]
    changed = [(a, b) for a, b in zip(before[1], after) if a != b]
    assert len(after) == len(before[1])
    assert [b for _, b in changed] == ["Standard-Origin:                 Neues Origin"]


def test_a_file_with_cr_line_ends_is_not_rewritten_without_yes(gateway):
    config = gateway / "KESTRUNE.CFG"
    original = BASE.replace(b"\r\n", b"\r")
    config.write_bytes(original)
    session = session_at(gateway)
    try:
        pass_about_box(session)
        session.send("Alt-s", "a")
        session.wait_for("Zeilen nur mit")
        session.send("Alt-n")
        session.pump(lambda: "Zeilen nur mit" not in session.text())
        assert "Kestrune-Setup" not in session.text()
        session.send("Alt-x")
        assert session.wait_exit() == 0
    finally:
        session.kill()
    assert config.read_bytes() == original


def test_f1_on_a_menu_item_shows_the_help_above_the_open_menu(gateway):
    session = session_at(gateway)
    try:
        pass_about_box(session)
        session.send("Alt-s")
        session.wait_for("Domainmapping-Datei      │")
        session.send("F1")
        session.wait_for("Kestrune Help")
        # The help window covers the menu box: its lower items are gone from the screen.
        assert "Domainmapping-Datei      │" not in session.text()
        assert "Tessaro und seine Men" in session.text()
        session.send("Esc")
        session.pump(lambda: "Kestrune Help" not in session.text())
        session.send("Esc")
        session.send("Alt-x")
        assert session.wait_exit() == 0
    finally:
        session.kill()
