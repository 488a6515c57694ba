"""Which gateway Tessaro edits depends on how it was started: by its name alone through PATH
(an installed package) the one in the current directory, by a path the one beside the program,
whatever the current directory."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tessaro_session import Session, copy_test_gateway, pass_about_box  # noqa: E402

BIN = os.environ.get("KESTRUNE_BIN", "")
SOURCE = os.environ.get("KESTRUNE_SOURCE", "")


def general_settings(session):
    """The text of the general settings dialog, closed again afterwards."""
    pass_about_box(session)
    session.send("Alt-s", "a")
    session.wait_for("Namen und Adressen:")
    text = session.text()
    session.send("Esc")
    session.send("Alt-x")
    assert session.wait_exit() == 0
    return text


def test_started_through_path_it_edits_the_gateway_in_the_current_directory(tmp_path):
    gateway = copy_test_gateway(SOURCE, tmp_path / "gateway")
    # env starts "tessaro" by its name alone, found through PATH.
    session = Session(shutil.which("env"), ["PATH=" + BIN + ":/usr/bin:/bin", "tessaro"],
                      cwd=str(gateway))
    try:
        text = general_settings(session)
    finally:
        session.kill()
    assert "Kestrune Testgate" in text
    assert "2:240/1" in text


def test_started_by_a_path_it_edits_the_gateway_beside_the_program(tmp_path):
    # A gateway directory that holds the program, started from another directory.
    installed = tmp_path / "installed"
    installed.mkdir()
    shutil.copy(os.path.join(BIN, "tessaro"), installed / "tessaro")
    shutil.copy(os.path.join(BIN, "tessaro.hlp"), installed / "tessaro.hlp")
    copy_test_gateway(SOURCE, installed)
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    with open(elsewhere / "KESTRUNE.CFG", "wb") as f:
        f.write(b"Origin        = Der falsche Gateway\r\n")
    session = Session(str(installed / "tessaro"), cwd=str(elsewhere))
    try:
        text = general_settings(session)
    finally:
        session.kill()
    assert "Kestrune Testgate" in text
    assert "Der falsche Gateway" not in text
