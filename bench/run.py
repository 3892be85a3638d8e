#!/usr/bin/env python3
"""Benchmark of chow43 against a copy baseline that moves the same bytes.

For each archive: a warm-up, then five rounds in which chow43 (batch use:
file name on standard input, screen to a file) and the baseline
(`cat in > a; cat a > b`) run interleaved. Prints the medians, their ratio,
chow43's MB/s and its peak resident memory; then the cost of a real terminal
(tmux, 80x25) against the batch run.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build-release")
CHOW43 = os.path.join(BUILD, "apps", "chow43")
GENERATOR = os.path.join(BUILD, "bench", "generate_archive")
CORPUS = os.path.join(ROOT, "..", "shared", "corpus")
ROUNDS = 5
CHOW_CFG = b"0\r\n1\r\n0\r\n"


def run_timed(command, stdin_bytes=None, cwd=None, stdout_path=os.devnull):
    """Wall time and peak resident memory (KiB) of one child process."""
    with open(stdout_path, "wb") as out:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=out,
                                 stderr=subprocess.DEVNULL, cwd=cwd)
        if stdin_bytes is not None:
            child.stdin.write(stdin_bytes)
        child.stdin.close()
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise SystemExit(f"{command} failed with status {child.returncode}")
    return elapsed, usage.ru_maxrss


def chow43_round(folder, name):
    # Each run starts from its own MM2LDOUT, which otherwise grows run to run.
    mm = os.path.join(folder, "MM2LDOUT")
    if os.path.exists(mm):
        os.remove(mm)
    return run_timed([CHOW43], f"{name}\n".encode(), cwd=folder,
                     stdout_path=os.path.join(folder, "screen.txt"))


def copy_round(folder, name):
    script = f"cat '{name}' > copy-a && cat copy-a > copy-b"
    return run_timed(["sh", "-c", script], cwd=folder)


def measure(folder, name, label):
    size_mb = os.path.getsize(os.path.join(folder, name)) / 1e6
    chow43_round(folder, name)
    copy_round(folder, name)
    chow_times, copy_times, peaks = [], [], []
    for _ in range(ROUNDS):
        elapsed, peak = chow43_round(folder, name)
        chow_times.append(elapsed)
        peaks.append(peak)
        copy_times.append(copy_round(folder, name)[0])
    chow, copy = statistics.median(chow_times), statistics.median(copy_times)
    print(f"{label:32} {size_mb:8.1f} MB  chow43 {chow:7.3f} s "
          f"(min {min(chow_times):.3f}, max {max(chow_times):.3f})  "
          f"copy {copy:7.3f} s (min {min(copy_times):.3f}, max {max(copy_times):.3f})  "
          f"ratio {chow / copy if copy > 0 else float('nan'):5.2f}  "
          f"{size_mb / chow:7.1f} MB/s  peak RSS {max(peaks) / 1024:6.1f} MiB")
    for scratch in ("copy-a", "copy-b"):
        os.remove(os.path.join(folder, scratch))
    return chow


def terminal_run(folder, name):
    """One run with the screen drawn in an 80x25 tmux pane, keys piped in."""
    socket = f"chow-bench-{os.getpid()}"
    timing = os.path.join(folder, "terminal-time")
    script = (f"cd '{folder}' && rm -f MM2LDOUT && s=$EPOCHREALTIME && "
              f"printf '{name}\\n' | '{CHOW43}' ; e=$EPOCHREALTIME && "
              f"echo \"$s $e\" > '{timing}.tmp' && mv '{timing}.tmp' '{timing}'")
    if os.path.exists(timing):
        os.remove(timing)
    subprocess.run(["tmux", "-L", socket, "new-session", "-d", "-x", "80", "-y", "25",
                    "bash", "-c", script + "; sleep 1"], check=True)
    try:
        while not os.path.exists(timing):
            time.sleep(0.05)
        with open(timing) as f:
            start, end = (float(x) for x in f.read().split())
        return end - start
    finally:
        subprocess.run(["tmux", "-L", socket, "kill-server"], stderr=subprocess.DEVNULL)


def main():
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release",
                    "-DCHOW_TESTS=OFF", "-DCHOW_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count() or 2)], check=True,
                   stdout=subprocess.DEVNULL)
    sizes = [int(s) for s in os.environ.get("BENCH_SIZES", "10 200").split()]
    with tempfile.TemporaryDirectory(prefix="chow-bench-") as folder:
        with open(os.path.join(folder, "CHOW.CFG"), "wb") as f:
            f.write(CHOW_CFG)
        batch_times = {}
        for size in sizes:
            for ends in ("crlf", "lf"):
                name = f"A{size}{ends.upper()}.TXT"[:12]
                subprocess.run([GENERATOR, str(size), "1", ends, os.path.join(folder, name)],
                               check=True)
                batch_times[(size, ends)] = measure(folder, name, f"synthetic {size} MB {ends}")
                if ends == "lf" or size != max(sizes):
                    os.remove(os.path.join(folder, name))
        if os.path.isdir(CORPUS):
            files = []
            for base, _, names in os.walk(CORPUS):
                files += [os.path.join(base, n) for n in names if n != "SOURCES.md"]
            for path in sorted(files, key=os.path.getsize, reverse=True)[:3]:
                shutil.copy(path, os.path.join(folder, "CORPUS.TXT"))
                measure(folder, "CORPUS.TXT", "corpus " + os.path.relpath(path, CORPUS))
        biggest = max(sizes)
        name = f"A{biggest}CRLF.TXT"[:12]
        if shutil.which("tmux"):
            terminal = statistics.median(terminal_run(folder, name) for _ in range(3))
            batch = batch_times[(biggest, "crlf")]
            print(f"terminal (tmux 80x25) {biggest} MB: {terminal:.3f} s against batch "
                  f"{batch:.3f} s, ratio {terminal / batch:.2f}")
        else:
            print("terminal run skipped: tmux missing")


if __name__ == "__main__":
    sys.exit(main())
