#!/usr/bin/env python3
"""Ctrl-C as a user presses it: an interactive octave-cli on a terminal
(a pseudo-terminal here) starts a long call, the terminal sends Ctrl-C,
and the call must stop within a second and leave Octave answering.
Where the system has no pseudo-terminals (a bare chroot), the same SIGINT
goes to an octave-cli running a script, and the call must end on it
within a second, its clean-up run.

    interrupt_test.py OCTAVE_CLI FOLDER STATEMENT [DELAY]

STATEMENT runs with FOLDER on the path and must take several seconds;
Ctrl-C comes DELAY seconds into it (1 by default), so that a later phase
of a long call can be tried too."""
import os
import pty
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def read_until(fd, marker, timeout):
    """Output of fd until marker appears (or the time runs out)."""
    seen = b""
    end = time.monotonic() + timeout
    while marker not in seen:
        left = end - time.monotonic()
        if left <= 0:
            break
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
    return seen


def without_terminal(octave, folder, statement, delay):
    """SIGINT to a script's octave-cli during the call."""
    script = ("addpath ('%s');\nunwind_protect\n  printf ('calling\\n'); fflush (stdout);\n  %s;\n"
              "  printf ('finished\\n');\nunwind_protect_cleanup\n  printf ('cleanup\\n'); fflush (stdout);\n"
              "end_unwind_protect\n") % (folder, statement)
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "long_call.m")
        with open(path, "w") as f:
            f.write(script)
        proc = subprocess.Popen([octave, "--no-gui", "--norc", "--no-history", "--quiet", path],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=work)
        try:
            seen = read_until(proc.stdout.fileno(), b"calling", 60)
            if b"calling" not in seen:
                print("interrupt_test: the call did not start:\n" + seen.decode(errors="replace"), file=sys.stderr)
                return 1
            time.sleep(delay + 0.5)
            pressed = time.monotonic()
            proc.send_signal(signal.SIGINT)
            back = read_until(proc.stdout.fileno(), b"cleanup", 10)
            waited = time.monotonic() - pressed
            if b"cleanup" not in back or b"finished" in seen + back:
                print("interrupt_test: the call did not end on SIGINT:\n" + (seen + back).decode(errors="replace"),
                      file=sys.stderr)
                return 1
            print("interrupt_test (no terminal here): the call ended %.3f s after SIGINT" % waited)
            return 0 if waited <= 1.0 else 1
        finally:
            proc.kill()
            proc.wait()


def main():
    octave, folder, statement = sys.argv[1:4]
    delay = float(sys.argv[4]) if len(sys.argv) > 4 else 1.0
    work = tempfile.mkdtemp()
    inputrc = os.path.join(work, "inputrc")
    with open(inputrc, "w") as f:
        f.write("set blink-matching-paren off\n")
    try:
        pid, fd = pty.fork()
    except OSError:
        shutil.rmtree(work)
        return without_terminal(octave, folder, statement, delay)
    if pid == 0:
        os.environ["TERM"] = "dumb"
        # Readline's blink-matching-paren waits half a second at each
        # closing parenthesis of the line it is given all at once, so the
        # call would begin seconds late and the wait timed would be the
        # editor's, not the call's. A user types slower than that blink.
        os.environ["INPUTRC"] = inputrc
        os.execvp(octave, [octave, "--no-gui", "--norc", "--no-history", "--quiet", "--interactive"])
    try:
        os.write(fd, ("addpath ('%s'); disp (['SET' 'UP'])\n" % folder).encode())
        ready = read_until(fd, b"SETUP\r\n", 30)
        if b"SETUP\r\n" not in ready:
            print("interrupt_test: Octave did not take the set-up line:\n" + ready.decode(errors="replace"),
                  file=sys.stderr)
            return 1
        # The markers are printed, not echoed: the echo of the line holds
        # ['CALL' 'ING'], never CALLING.
        os.write(fd, ("disp (['CALL' 'ING']); %s; disp (['DO' 'NE'])\n" % statement).encode())
        seen = read_until(fd, b"CALLING\r\n", 30)
        if b"CALLING\r\n" not in seen:
            print("interrupt_test: the statement did not start:\n" + seen.decode(errors="replace"), file=sys.stderr)
            return 1
        # Let the call get going, then press Ctrl-C; it must still be
        # running, with no prompt after CALLING.
        time.sleep(delay)
        running = seen[seen.index(b"CALLING\r\n"):] + read_until(fd, b"> ", 0.1)
        if b"> " in running:
            print("interrupt_test: the statement ended within %g s; it must run longer:\n" % delay +
                  running.decode(errors="replace"), file=sys.stderr)
            return 1
        pressed = time.monotonic()
        os.write(fd, b"\x03")
        back = read_until(fd, b"> ", 10)
        waited = time.monotonic() - pressed
        if b"> " not in back:
            print("interrupt_test: no prompt within 10 s of Ctrl-C:\n" + back.decode(errors="replace"), file=sys.stderr)
            return 1
        if b"DONE" in back:
            print("interrupt_test: the call ran to its end after Ctrl-C:\n" + back.decode(errors="replace"),
                  file=sys.stderr)
            return 1
        os.write(fd, b"disp (6 * 7)\n")
        after = read_until(fd, b"42\r\n", 10)
        if b"42\r\n" not in after:
            print("interrupt_test: Octave does not answer after Ctrl-C:\n" + after.decode(errors="replace"),
                  file=sys.stderr)
            return 1
        print("interrupt_test: the prompt came back %.3f s after Ctrl-C, and Octave answers" % waited)
        if waited > 1.0:
            print("interrupt_test: more than a second", file=sys.stderr)
            return 1
        os.write(fd, b"exit\n")
        return 0
    finally:
        try:
            os.kill(pid, 9)
        except OSError:
            pass
        os.waitpid(pid, 0)
        shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
