"""Starts the installed tessaro through PATH in a pseudo-terminal from a gateway directory and
checks that the settings dialog shows that gateway's settings and that F1 finds the help file:
check_tessaro.py SOURCE-TREE GATEWAY-DIRECTORY TEXT..."""
import os
import shutil
import sys

SOURCE, GATEWAY, EXPECTED = sys.argv[1], sys.argv[2], sys.argv[3:]
sys.path.insert(0, os.path.join(SOURCE, "tests", "pty"))
from tessaro_session import Session, pass_about_box  # noqa: E402

# env starts "tessaro" by its name alone, so it is found through PATH as a sysop starts it.
session = Session(shutil.which("env"), ["tessaro"], cwd=GATEWAY)
try:
    pass_about_box(session)
    session.send("Alt-s", "a")
    session.wait_for("Namen und Adressen:")
    for text in EXPECTED:
        if text not in session.text():
            raise AssertionError(f"{text!r} is not shown; the screen:\n{session.text()}")
    session.send("F1")
    session.wait_for("Kestrune Help")
    session.send("Esc")
    session.send("Esc")
    session.send("Alt-x")
    if session.wait_exit() != 0:
        raise AssertionError("tessaro did not end with 0")
finally:
    session.kill()
print("tessaro shows the settings of", GATEWAY)
