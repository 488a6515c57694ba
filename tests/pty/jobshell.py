"""A shell of one job: runs PROGRAM as the terminal's foreground process group, so that it can
stop itself (Ctrl-Z) as under a real shell. When it stops, prints "[stopped]", waits a moment
and continues it in the foreground, as `fg` would; ends with its exit status."""
import os
import signal
import sys
import time

signal.signal(signal.SIGTTOU, signal.SIG_IGN)
child = os.fork()
if child == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpgrp())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    os.execv(sys.argv[1], sys.argv[1:])
# Both sides set the group, as shells do; once the child has called exec the parent may not, and
# then the child has already done it.
try:
    os.setpgid(child, child)
except PermissionError:
    pass
os.tcsetpgrp(0, child)
while True:
    _, status = os.waitpid(child, os.WUNTRACED)
    if os.WIFSTOPPED(status):
        os.tcsetpgrp(0, os.getpgrp())
        os.write(1, b"[stopped]\r\n")
        time.sleep(0.5)
        os.tcsetpgrp(0, child)
        os.kill(child, signal.SIGCONT)
        continue
    code = os.waitstatus_to_exitcode(status)
    os._exit(code if code >= 0 else 128 - code)
