#!/usr/bin/env python3
"""Benchmark of chow43 against a copy baseline that moves the same bytes.

Each timed command writes new files into a folder emptied of every file a
command writes, after a `sync`, and reads its input from memory: neither
chow43 nor the baseline waits for the pages of an earlier round still going
to disk, or empties a file full of them. That is the headline ratio. For each archive: a warm-up, then five rounds in
which chow43 (batch use: file name on standard input, screen to a file) and
the baseline (`cat in > a; cat a > b`) run interleaved, and for the synthetic
archives two floors too: the copy through a program's memory (dd) and
line_copy, the lines read and written twice through the program's own file
layer and nothing else. Prints the medians with their minimum and maximum
(the machine's noise), the ratio of the medians, chow43's MB/s and its peak
resident memory, and the same for `chow43 --check` on each synthetic
archive; then the cost of a real terminal (tmux, 80x25) against the batch
run, again interleaved, and how the figures stand against the targets.

Below each synthetic archive's figures, the same rounds of chow43 and the
copy back to back, as this benchmark used to time them: each command writes
over the files the round before left, with no `sync` between. Emptying such a
file waits while its pages are still being written to disk, a cost that
weighs on the copy and on chow43 alike and that a user who converts one
archive does not meet.

Environment: BENCH_SIZES (in MB; default "10 200" here, "10 200 1000" through
`make bench`), BENCH_ROUNDS (default 5).
The terminal runs use the 200 MB archive when there is one.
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
MEASURE_RUN = os.path.join(BUILD, "bench", "measure_run")
LINE_COPY = os.path.join(BUILD, "bench", "line_copy")
CORPUS = os.path.join(ROOT, "..", "shared", "corpus")
ROUNDS = int(os.environ.get("BENCH_ROUNDS", "5"))
TERMINAL_ROUNDS = ROUNDS
CHOW_CFG = b"0\r\n1\r\n0\r\n"
# What the team aims for; reported, never asserted.
TARGET_RATIO = 1.5
# The size the ratio target is judged at when it was measured.
TARGET_SIZE = 200
TARGET_PEAK_MIB = 16.0
TARGET_TERMINAL_RATIO = 1.15
TARGET_KEEP_GOING_RATIO = 1.05
# A terminal run that has not ended after this long has hung.
TERMINAL_TIMEOUT_S = 600


class RunFailed(Exception):
    pass


def run_timed(command, stdin_bytes=None, cwd=None, stdout_path=os.devnull, ok_statuses=(0,)):
    """Wall time and peak resident memory (KiB) of one child process, as
    measure_run sees them (see there why the driver cannot)."""
    report = os.path.join(cwd or ".", "measure-report")
    with open(stdout_path, "wb") as out:
        child = subprocess.Popen([MEASURE_RUN, report, *command], stdin=subprocess.PIPE,
                                 stdout=out, stderr=subprocess.DEVNULL, cwd=cwd)
        if stdin_bytes is not None:
            child.stdin.write(stdin_bytes)
        child.stdin.close()
        child.wait()
    if child.returncode not in ok_statuses:
        raise RunFailed(f"{os.path.basename(command[0])} ended with status {child.returncode}")
    with open(report) as f:
        elapsed, peak = f.read().split()
    os.remove(report)
    return float(elapsed), int(peak)


# Every file a timed command writes.
CHOW43_OUTPUTS = ("LARDERLY", "COMPCHEF", "MEALMAST", "MRS-MAST", "VITTLES", "OTHER", "GRIDDLE",
                  "IMPORT.MMF", "CC2LDOUT", "MM2LDOUT", "MR2LDOUT", "OT2LDOUT", "GR2LDOUT",
                  "VT2LDOUT", "REJECTS", "screen.txt", "check.txt")
BASELINE_OUTPUTS = ("copy-a", "copy-b", "LINECOPY.1", "LINECOPY.2")


def remove_files(folder, names):
    for name in names:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            os.remove(path)


def prepare_round(folder, name, fresh):
    """Fresh: no file of an earlier command is left, all that was written is
    on disk, and the input `name` has just been read, so that every command
    reads it from memory: a host may take pages of the cache that stay
    untouched while the sync waits. Back to back: the files of the round
    before stay, except MM2LDOUT, which is appended to."""
    if fresh:
        remove_files(folder, CHOW43_OUTPUTS + BASELINE_OUTPUTS)
        subprocess.run(["sync"], check=True)
        with open(os.path.join(folder, name), "rb") as f:
            while f.read(1 << 20):
                pass
    else:
        remove_files(folder, ["MM2LDOUT"])


def chow43_round(folder, name, fresh=True):
    prepare_round(folder, name, fresh)
    return run_timed([CHOW43], f"{name}\n".encode(), cwd=folder,
                     stdout_path=os.path.join(folder, "screen.txt"))


def named_round(folder, name, fresh=True):
    # The file named on the command line, as keep_going_round names it.
    prepare_round(folder, name, fresh)
    return run_timed([CHOW43, name], stdin_bytes=b"", cwd=folder,
                     stdout_path=os.path.join(folder, "screen.txt"))


def keep_going_round(folder, name, fresh=True):
    # A well-formed archive sets nothing aside: the cost is that of keeping
    # each recipe's lines in case it must be given up.
    prepare_round(folder, name, fresh)
    return run_timed([CHOW43, "--keep-going", name], stdin_bytes=b"", cwd=folder,
                     stdout_path=os.path.join(folder, "screen.txt"))


def copy_round(folder, name, fresh=True):
    prepare_round(folder, name, fresh)
    script = f"cat '{name}' > copy-a && cat copy-a > copy-b"
    return run_timed(["sh", "-c", script], cwd=folder)


def user_copy_round(folder, name, fresh=True):
    # cat hands a file-to-file copy to the kernel (copy_file_range), so its
    # bytes never pass through a program's memory; dd moves them through a
    # 128 KiB buffer with read and write, as any program that looks at them must.
    prepare_round(folder, name, fresh)
    script = (f"dd if='{name}' of=copy-a bs=128k status=none && "
              f"dd if=copy-a of=copy-b bs=128k status=none")
    return run_timed(["sh", "-c", script], cwd=folder)


def line_copy_round(folder, name, fresh=True):
    prepare_round(folder, name, fresh)
    return run_timed([LINE_COPY, name], cwd=folder)


def check_round(folder, name, fresh=True):
    # A check that lists problems ends with status 1; both are a whole run.
    prepare_round(folder, name, fresh)
    return run_timed([CHOW43, "--check", name], cwd=folder, ok_statuses=(0, 1),
                     stdout_path=os.path.join(folder, "check.txt"))


def measure_check(folder, name, label):
    """chow43 --check against the copy baseline, interleaved, with its peak
    memory: the check reads the file once and writes nothing."""
    size_mb = os.path.getsize(os.path.join(folder, name)) / 1e6
    check_times, copy_times, peaks = [], [], []
    try:
        check_round(folder, name)
        for _ in range(ROUNDS):
            elapsed, peak = check_round(folder, name)
            check_times.append(elapsed)
            peaks.append(peak)
            copy_times.append(copy_round(folder, name)[0])
    except RunFailed as failure:
        print(f"{label:40} {size_mb:8.1f} MB  {failure}")
        return
    finally:
        remove_files(folder, CHOW43_OUTPUTS + BASELINE_OUTPUTS)
    print(f"{label:40} {size_mb:8.1f} MB  --check {spread(check_times)}  "
          f"copy {spread(copy_times)}  ratio {ratio_text(check_times, copy_times)}  "
          f"{size_mb / statistics.median(check_times):7.1f} MB/s  peak RSS {max(peaks) / 1024:6.1f} MiB",
          flush=True)


def spread(times):
    return (f"{statistics.median(times):7.3f} s "
            f"(min {min(times):.3f}, max {max(times):.3f})")


def timed_rounds(folder, name, runs, fresh):
    """A warm-up, then ROUNDS rounds of every run in turn: the times of each
    run by its label, and its peak memory (KiB) in every round."""
    times = {label: [] for label in runs}
    peaks = {label: [] for label in runs}
    for run in runs.values():
        run(folder, name, fresh)
    for _ in range(ROUNDS):
        for label, run in runs.items():
            elapsed, peak = run(folder, name, fresh)
            times[label].append(elapsed)
            peaks[label].append(peak)
    return times, peaks


def measure(folder, name, label, with_floor=False):
    """Returns chow43's and the copy's median times and chow43's peak memory
    in MiB, fresh files each (the headline), or None if chow43 failed. With
    the floor, the copy through a program's memory (dd) runs too, and the
    same lines go through chow43's file layer alone (line_copy): what reading
    and writing them line by line costs before any work on them; then chow43
    and the copy back to back, the way this benchmark used to time them."""
    size_mb = os.path.getsize(os.path.join(folder, name)) / 1e6
    runs = {"chow43": chow43_round, "copy": copy_round}
    if with_floor:
        runs.update({"copy through memory (dd)": user_copy_round,
                     "file layer alone (line_copy)": line_copy_round,
                     "named on the command line": named_round,
                     "--keep-going": keep_going_round})
    try:
        times, peaks = timed_rounds(folder, name, runs, fresh=True)
        if with_floor:
            back_to_back, _ = timed_rounds(folder, name, {"chow43": chow43_round, "copy": copy_round},
                                           fresh=False)
    except RunFailed as failure:
        print(f"{label:40} {size_mb:8.1f} MB  {failure}")
        return None
    finally:
        remove_files(folder, CHOW43_OUTPUTS + BASELINE_OUTPUTS)
    chow_times = times["chow43"]
    chow, copy = statistics.median(chow_times), statistics.median(times["copy"])
    peak_mib = max(peaks["chow43"]) / 1024
    print(f"{label:40} {size_mb:8.1f} MB  chow43 {spread(chow_times)}  "
          f"copy {spread(times['copy'])}  ratio {ratio_text(chow_times, times['copy'])}  "
          f"{size_mb / chow:7.1f} MB/s  peak RSS {peak_mib:6.1f} MiB", flush=True)
    for other in list(runs)[2:]:
        print(f"{'':53} {other} {spread(times[other])}: "
              f"chow43 against it {ratio_text(chow_times, times[other])}, "
              f"it against copy {ratio_text(times[other], times['copy'])}", flush=True)
    if with_floor:
        print(f"{'':53} --keep-going against the plain run named the same way: "
              f"{ratio_text(times['--keep-going'], times['named on the command line'])} "
              f"(target at most {TARGET_KEEP_GOING_RATIO}), "
              f"peak RSS {max(peaks['--keep-going']) / 1024:.1f} MiB", flush=True)
        print(f"{'':53} back to back: chow43 {spread(back_to_back['chow43'])}  "
              f"copy {spread(back_to_back['copy'])}  "
              f"ratio {ratio_text(back_to_back['chow43'], back_to_back['copy'])}", flush=True)
    return chow, copy, peak_mib


def ratio_text(times, baseline_times):
    """Ratio of the medians, with the widest range the noise allows."""
    median = statistics.median(times) / statistics.median(baseline_times)
    return (f"{median:5.2f} (min {min(times) / max(baseline_times):.2f}, "
            f"max {max(times) / min(baseline_times):.2f})")


def tmux(socket, *arguments, check=True):
    # -f /dev/null: the user's tmux configuration must not change the run.
    return subprocess.run(["tmux", "-S", socket, "-f", "/dev/null", *arguments],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=check)


def start_tmux_session(socket, script):
    """Starts a detached 80x25 session; a server that is still starting or
    going away makes new-session fail now and then, so it is tried again."""
    for attempt in range(5):
        result = tmux(socket, "new-session", "-d", "-x", "80", "-y", "25",
                      "bash", "-c", script, check=False)
        if result.returncode == 0:
            return
        tmux(socket, "kill-server", check=False)
        time.sleep(0.2 * (attempt + 1))
    raise RunFailed(f"tmux would not start: {result.stderr.decode(errors='replace').strip()}")


def terminal_round(folder, name, index):
    """One run with the screen drawn in an 80x25 tmux pane, keys piped in."""
    # A socket of its own per round, in the scratch folder: no other tmux
    # server, and no server of an earlier round, can be in the way.
    socket = os.path.join(folder, f"tmux-{index}")
    timing = os.path.join(folder, "terminal-time")
    if os.path.exists(timing):
        os.remove(timing)
    prepare_round(folder, name, fresh=True)
    # The session stays open after the run, so a vanished session means a
    # failure rather than an end not yet reported.
    script = (f"cd '{folder}' && s=$EPOCHREALTIME && "
              f"printf '{name}\\n' | '{CHOW43}'; status=$?; e=$EPOCHREALTIME; "
              f"echo \"$status $s $e\" > '{timing}.tmp' && mv '{timing}.tmp' '{timing}'; "
              f"exec sleep {TERMINAL_TIMEOUT_S}")
    start_tmux_session(socket, script)
    try:
        deadline = time.monotonic() + TERMINAL_TIMEOUT_S
        while not os.path.exists(timing):
            if time.monotonic() > deadline:
                raise RunFailed("terminal run did not end in time")
            if tmux(socket, "has-session", check=False).returncode != 0:
                raise RunFailed("terminal session ended without a result")
            time.sleep(0.05)
        with open(timing) as f:
            status, start, end = f.read().split()
        if int(status) != 0:
            raise RunFailed(f"chow43 in the terminal ended with status {status}")
        return float(end) - float(start)
    finally:
        tmux(socket, "kill-server", check=False)
        if os.path.exists(socket):
            os.remove(socket)


def measure_terminal(folder, name, size):
    if not shutil.which("tmux"):
        print("terminal run skipped: tmux missing")
        return None
    terminal_times, batch_times = [], []
    try:
        for index in range(TERMINAL_ROUNDS):
            terminal_times.append(terminal_round(folder, name, index))
            batch_times.append(chow43_round(folder, name)[0])
    except RunFailed as failure:
        print(f"terminal run failed: {failure}")
        return None
    terminal, batch = statistics.median(terminal_times), statistics.median(batch_times)
    print(f"terminal (tmux 80x25) {size} MB: {spread(terminal_times)} against batch "
          f"{spread(batch_times)}, ratio {ratio_text(terminal_times, batch_times)}", flush=True)
    return terminal / batch


def archive_name(size, ends):
    return f"{ends.upper()}{size}.TXT"  # a DOS 8.3 name up to 9999 MB


def report_targets(results, terminal_ratio):
    if not results:
        return
    print("targets (fresh files, after a sync):")
    for (size, ends), (chow, copy, _) in sorted(results.items()):
        ratio = chow / copy
        verdict = "met" if ratio <= TARGET_RATIO else "missed"
        judged = " (the target's size)" if size == TARGET_SIZE else ""
        print(f"  ratio {size} MB {ends}: {ratio:.2f} (at most {TARGET_RATIO}) {verdict}{judged}")
    peaks = [peak for _, _, peak in results.values()]
    verdict = "met" if max(peaks) < TARGET_PEAK_MIB else "missed"
    print(f"  peak RSS from {min(peaks):.1f} to {max(peaks):.1f} MiB over every size "
          f"(under {TARGET_PEAK_MIB}) {verdict}")
    if terminal_ratio is not None:
        verdict = "met" if terminal_ratio <= TARGET_TERMINAL_RATIO else "missed"
        print(f"  terminal against batch: {terminal_ratio:.2f} (at most {TARGET_TERMINAL_RATIO}) {verdict}")


def main():
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release",
                    "-DCHOW_TESTS=OFF", "-DCHOW_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count() or 2),
                    "--target", "chow43", "generate_archive", "measure_run", "line_copy"], check=True, stdout=subprocess.DEVNULL)
    sizes = [int(s) for s in os.environ.get("BENCH_SIZES", "10 200").split()]
    terminal_size = TARGET_SIZE if TARGET_SIZE in sizes else max(sizes)
    with tempfile.TemporaryDirectory(prefix="chow-bench-") as folder:
        with open(os.path.join(folder, "CHOW.CFG"), "wb") as f:
            f.write(CHOW_CFG)
        results = {}
        for size in sizes:
            for ends in ("crlf", "lf"):
                name = archive_name(size, ends)
                subprocess.run([GENERATOR, str(size), "1", ends, os.path.join(folder, name)],
                               check=True)
                result = measure(folder, name, f"synthetic {size} MB {ends}", with_floor=True)
                if result is None:
                    return 1
                results[(size, ends)] = result
                measure_check(folder, name, f"synthetic {size} MB {ends}, check")
                if ends == "lf" or size != terminal_size:
                    os.remove(os.path.join(folder, name))
        if os.path.isdir(CORPUS):
            files = []
            for base, _, names in os.walk(CORPUS):
                files += [os.path.join(base, n) for n in names if n != "SOURCES.md"]
            for path in sorted(files, key=os.path.getsize, reverse=True)[:3]:
                shutil.copy(path, os.path.join(folder, "CORPUS.TXT"))
                measure(folder, "CORPUS.TXT", "corpus " + os.path.relpath(path, CORPUS))
        terminal_ratio = measure_terminal(folder, archive_name(terminal_size, "crlf"), terminal_size)
        report_targets(results, terminal_ratio)
    return 0


if __name__ == "__main__":
    sys.exit(main())
