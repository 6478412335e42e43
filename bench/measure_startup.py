#!/usr/bin/env python3
"""Start-up of Lexipet against a bare Qt window, both under the X display in DISPLAY.

Each run starts the program and waits for its "shown" mark: for Lexipet the line
"Start Login...." in its debug log (written right after the study window is shown), for the
bare window the line "shown" on stdout (written right after its show()). One second later the
peak resident memory (VmHWM) is read, and the program is ended. Runs alternate between the two.
Prints one line: median milliseconds and median peak KiB of each, and their ratio/difference.

usage: measure_startup.py PROGRAM_DIR BARE_WINDOW [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def run_once(argv, env, shown, cleanup=None):
    if cleanup:
        cleanup()
    start = time.perf_counter()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        while not shown(proc):
            if proc.poll() is not None:
                raise RuntimeError(f"{argv[0]} ended before showing its window")
            time.sleep(0.001)
        elapsed = (time.perf_counter() - start) * 1000
        time.sleep(1.0)
        return elapsed, peak_kib(proc.pid)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    program_dir, bare = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    home = tempfile.mkdtemp(prefix="lexipet-startup-")
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=home + "/.config")
    env.pop("QT_QPA_PLATFORM", None)
    log = os.path.join(program_dir, "Debuglog.txt")

    def lexipet_shown(_proc):
        try:
            with open(log, "rb") as f:
                return b"Start Login...." in f.read()
        except OSError:
            return False

    def remove_log():
        if os.path.exists(log):
            os.remove(log)

    def bare_shown(proc):
        return proc.stdout.readline().startswith(b"shown")

    lexipet, window = [], []
    # One start of each first: the catalogue is created and the disk cache filled.
    run_once([os.path.join(program_dir, "Lexipet")], env, lexipet_shown, remove_log)
    run_once([bare], env, bare_shown)
    for _ in range(runs):
        lexipet.append(run_once([os.path.join(program_dir, "Lexipet")], env, lexipet_shown,
                                remove_log))
        window.append(run_once([bare], env, bare_shown))
    lt = statistics.median(t for t, _ in lexipet)
    bt = statistics.median(t for t, _ in window)
    lm = statistics.median(m for _, m in lexipet)
    bm = statistics.median(m for _, m in window)
    print(f"startup lexipet_ms={lt:.1f} bare_ms={bt:.1f} ratio={lt / bt:.3f} "
          f"lexipet_kib={lm} bare_kib={bm} extra_mib={(lm - bm) / 1024:.1f}")


if __name__ == "__main__":
    main()
