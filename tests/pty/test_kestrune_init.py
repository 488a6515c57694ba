"""kestrune-init on a terminal asks for the required settings that its options leave out,
asks again after an answer it cannot use, and writes what was answered."""
import os
import pty
import select
import time

BIN = os.environ.get("KESTRUNE_BIN", "")


class Terminal:
    def __init__(self, args, cwd):
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(cwd)
            os.execv(os.path.join(BIN, "kestrune-init"), ["kestrune-init", *args])
        self.pid, self.fd, self.output = pid, fd, b""

    def read_until(self, text, timeout=10.0):
        deadline = time.time() + timeout
        while text.encode() not in self.output:
            if time.time() > deadline:
                raise AssertionError(f"{text!r} did not appear in:\n{self.output.decode()}")
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if ready:
                try:
                    data = os.read(self.fd, 4096)
                except OSError:
                    data = b""
                if not data:
                    raise AssertionError(f"{text!r} did not appear in:\n{self.output.decode()}")
                self.output += data

    def answer(self, prompt, text):
        self.read_until(prompt)
        self.output = b""
        os.write(self.fd, text.encode() + b"\r")

    def exit_code(self):
        _, status = os.waitpid(self.pid, 0)
        return os.waitstatus_to_exitcode(status)


def setting(path, key):
    with open(path, "rb") as f:
        for line in f.read().split(b"\r\n"):
            if line.startswith(key.encode() + b" "):
                return line.split(b"= ", 1)[1].decode()
    return None


def test_the_missing_settings_are_asked_for_on_a_terminal(tmp_path):
    terminal = Terminal(["--name", "fragegate", str(tmp_path / "gw")], str(tmp_path))
    terminal.answer("ZConnect name of the own box", "FRAGE.ZER")
    terminal.answer("Fido address of the gateway", "2:240")
    terminal.read_until("no Fido address")
    terminal.answer("Fido address of the gateway", "2:240/6")
    terminal.answer("Fido address of the hub", "2:240/1")
    terminal.read_until("What to do next")
    assert terminal.exit_code() == 0
    config = tmp_path / "gw" / "KESTRUNE.CFG"
    assert setting(config, "KestruneName") == "fragegate"
    assert setting(config, "ZCBoxName") == "FRAGE.ZER"
    assert setting(config, "ZCBoxAddress") == "2:240/6"
    assert setting(config, "PacketEMP") == "2:240/1"


def test_an_ended_input_makes_nothing(tmp_path):
    terminal = Terminal(["--name", "fragegate", "--box", "FRAGE.ZER", str(tmp_path / "gw")],
                        str(tmp_path))
    terminal.read_until("Fido address of the gateway")
    os.write(terminal.fd, b"\x04")
    assert terminal.exit_code() == 1
    assert not (tmp_path / "gw").exists()
