#!/usr/bin/env python3
"""Runs every benchmark, each side in a process of its own, and prints one table:
measure, project, reference, ratio, aim, met.

    bench/run_benchmarks.py [--build build] [--repeat 5] [--quick] [--no-arena | --arena-only | --startup-only]

Needs a display for the windowed measures; without one it runs itself again under
xvfb-run. Pin it with taskset to measure on fewer cores (every child inherits the set).
The build folder must hold the game and the bench targets:
    cmake --build build --target spintops bench_all
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run(cmd, env=None):
    """Runs one process; answers (wall seconds, cpu seconds, peak MB, stdout)."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    out = proc.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"benchmark step failed ({proc.returncode}): {' '.join(cmd)}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, out


def first_frame(cmd, env):
    """Seconds from starting a process to its "First frame" line on standard error."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    seen = None
    for line in proc.stderr:
        if seen is None and b"First frame" in line:
            seen = time.monotonic() - start
    if proc.wait() != 0 or seen is None:
        sys.exit(f"benchmark step failed (no first frame): {' '.join(cmd)}")
    return seen


def median_of(repeat, fn):
    return statistics.median(fn() for _ in range(repeat))


class Table:
    def __init__(self):
        self.rows = []

    def add(self, measure, project, reference, aim_text, met, unit, ratio=None):
        if ratio is None and reference:
            ratio = project / reference
        self.rows.append((measure, f"{project:.2f} {unit}", f"{reference:.2f} {unit}" if reference else "-",
                          f"{ratio:.3f}" if ratio is not None else "-", aim_text,
                          "-" if met is None else ("met" if met else "NOT met")))

    def print(self):
        head = ("measure", "project", "reference", "ratio", "aim", "met")
        widths = [max(len(str(r[i])) for r in self.rows + [head]) for i in range(len(head))]
        line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
        print(line(head))
        print(line(["-" * w for w in widths]))
        for r in self.rows:
            print(line(r))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--quick", action="store_true", help="fewer frames and repeats (a smoke run)")
    parser.add_argument("--no-arena", action="store_true", help="leave out the arena frame rows (the longest part)")
    parser.add_argument("--arena-only", action="store_true", help="only the arena frame rows (no display needed)")
    parser.add_argument("--startup-only", action="store_true", help="only the start-up rows")
    args = parser.parse_args()
    if args.startup_only:
        args.no_arena = True
    if not args.arena_only and not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable] + sys.argv)

    build = os.path.abspath(args.build)
    game = os.path.join(build, "app", "spintops")
    bench = lambda name: os.path.join(build, "bench", name)
    repeat = 1 if args.quick else args.repeat
    scratch = tempfile.mkdtemp(prefix="spintops-bench.")
    env = dict(os.environ)
    # Sound caches of the run's own, made once before the first timed start.
    env["XDG_CACHE_HOME"] = os.path.join(scratch, "cache")
    data = os.path.join(scratch, "data")
    os.makedirs(data)
    play = lambda *extra: [game, "--data-dir", data, "--log-level", "error", *extra]
    table = Table()
    try:
        cores = len(os.sched_getaffinity(0))
        print(f"{cores} cores; medians of {repeat} runs", flush=True)

        if not args.arena_only:
            # Start-up: process start to the first frame presented, with the caches filled by
            # first runs of each scene. Mesa keeps only about one newly built shader variant per
            # run in its own cache (in the same cache home), so one first run is not enough.
            for scene in ("SplashScreen", "MainMenu"):
                for _ in range(4):
                    run(play("--scene", scene, "--frames", "1"), env)
            bare_start = median_of(repeat, lambda: first_frame([bench("bare_window")], env))
            for scene in ("SplashScreen", "MainMenu"):
                t = median_of(repeat, lambda: first_frame(
                    [game, "--data-dir", data, "--log-level", "info", "--scene", scene, "--frames", "1"], env))
                limit = 1.5 * bare_start + 0.05
                table.add(f"start-up to first frame, {scene}", t * 1e3, bare_start * 1e3,
                          f"<= 1.5 x ref + 50 ms ({limit * 1e3:.0f} ms)", t <= limit, "ms")
        if not args.arena_only and not args.startup_only:
            # Windowed match: CPU per frame (all threads, llvmpipe's too) between two lengths of
            # the same seeded autoplay run, so start-up and shutdown cancel out.
            short, long = (120, 360) if args.quick else (300, 900)

            def per_frame(cmd_for):
                a = run(cmd_for(short), env)
                b = run(cmd_for(long), env)
                return (b[1] - a[1]) / (long - short), (long - short) / max(b[0] - a[0], 1e-9)

            game_frames = [per_frame(lambda n: play("--autoplay", "--seed", "1", "--no-frame-cap", "--frames", str(n)))
                           for _ in range(repeat)]
            bare_frames = [per_frame(lambda n: [bench("bare_render"), str(n)]) for _ in range(repeat)]
            cpu = statistics.median(f[0] for f in game_frames)
            bare_cpu = statistics.median(f[0] for f in bare_frames)
            table.add("windowed match, CPU per frame (no cap)", cpu * 1e3, bare_cpu * 1e3, "<= 25 ms", cpu <= 0.025, "ms")
            fps = statistics.median(f[1] for f in game_frames)
            table.add("windowed match, frames per second (no cap)", fps, statistics.median(f[1] for f in bare_frames),
                      "-", None, "fps")
            capped = statistics.median(
                per_frame(lambda n: play("--autoplay", "--seed", "1", "--frames", str(n)))[1] for _ in range(repeat))
            table.add("windowed match, frames per second (60 cap)", capped, 60, ">= 59 (steady 60)", capped >= 59, "fps")

            # Peak memory.
            windowed = max(run(play("--autoplay", "--seed", "1", "--frames", str(long)), env)[2] for _ in range(repeat))
            bare_mem = max(run([bench("bare_render"), str(long)], env)[2] for _ in range(repeat))
            table.add("peak memory, windowed match", windowed, bare_mem, "<= 140 MB", windowed <= 140, "MB")
            headless = max(run(play("--headless", "--autoplay", "--seed", "1", "--frames", "3000"), env)[2]
                           for _ in range(repeat))
            table.add("peak memory, headless match", headless, 0, "<= 40 MB", headless <= 40, "MB")

            # A save: the game's SaveProgress against a bare write + fsync + rename + folder fsync.
            saves = 50 if args.quick else 200
            folder = os.path.join(scratch, "saves")
            os.makedirs(folder)
            size = int(re.search(r"bytes (\d+)", run([bench("save_bench"), str(saves), folder], env)[3]).group(1))
            save = median_of(repeat, lambda: run([bench("save_bench"), str(saves), folder], env)[0]) / saves
            bare_save = median_of(repeat, lambda: run([bench("bare_save"), str(saves), folder, str(size)], env)[0]) / saves
            table.add("one save", save * 1e3, bare_save * 1e3, "-", None, "ms")

        # Arena frames next to a bare Bullet world stepping the same bodies in a process of
        # its own: a recording run writes the bodies, then the timed arena runs and the bare
        # replays take turns.
        if not args.no_arena:
            records = os.path.join(scratch, "arena")
            os.makedirs(records)
            run([bench("arena_bench"), "--record", records], env)
            files = sorted((int(re.search(r"arena_(\d+)\.rec$", f).group(1)), os.path.join(records, f))
                           for f in os.listdir(records) if f.endswith(".rec"))
            arena_runs, bare_runs = {}, {}
            for _ in range(repeat):
                out = run([bench("arena_bench")], env)[3]
                for m in re.finditer(r"^\s*(\d+)\s+([\d.]+)\s+\d+\s+\d+\s*$", out, re.M):
                    arena_runs.setdefault(int(m.group(1)), []).append(float(m.group(2)))
                out = run([bench("bare_arena")] + [path for _, path in files], env)[3]
                for tops, path in files:
                    m = re.search(re.escape(path) + r" .*bullet_ms_frame ([\d.]+)", out)
                    bare_runs.setdefault(tops, []).append(float(m.group(1)))
            for tops, _ in files:
                arena_ms = statistics.median(arena_runs[tops])
                bare_ms = statistics.median(bare_runs[tops])
                if tops == 8:
                    overhead = (arena_ms - bare_ms) * 1e3
                    table.add("arena frame, 8 tops: fixed cost over Bullet", overhead, 0, "<= 10 us",
                              overhead <= 10, "us")
                    table.add("arena frame, 8 tops", arena_ms * 1e3, bare_ms * 1e3, "-", None, "us")
                else:
                    aim = 1.2 if tops >= 1000 else 1.15
                    ratio = arena_ms / bare_ms
                    # Microseconds below a millisecond, so the figures show the digits the ratio uses.
                    scale, unit = (1e3, "us") if bare_ms < 1 else (1, "ms")
                    table.add(f"arena frame, {tops} tops", arena_ms * scale, bare_ms * scale, f"ratio <= {aim}",
                              ratio <= aim, unit, ratio)
        table.print()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
