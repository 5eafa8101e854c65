#!/usr/bin/env python3
"""Runs every benchmark, each side in a process of its own, and prints one table:
measure, project, reference, ratio, spread of the pair ratios, aim, met.

    bench/run_benchmarks.py [--build build] [--repeat 5] [--cpus 0,1] [--quick]
                            [--no-arena | --arena-only | --startup-only | --headless-only]
                            [--seeds 1,2,3]

Every measure is taken in interleaved pairs (game, bare, game, bare, ...), so a machine
whose load comes and goes weighs on both sides alike; the ratio is the median of the pair
ratios and the spread is their lowest and highest. Single-threaded pairs (arena frames,
headless runs, saves) are pinned to one core, the first of --cpus; pairs that draw (Mesa's
llvmpipe renders on threads of its own) to the two cores of --cpus. Without --cpus the
first two cores this process may use are taken, so `taskset -c 0,1 bench/run_benchmarks.py`
and `bench/run_benchmarks.py --cpus 0,1` measure alike.

Needs a display for the windowed measures; without one it runs itself again under
xvfb-run. The build folder must hold the game and the bench targets:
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

ARENA_SIZES = (8, 50, 100, 300, 1000, 2000)


class Runner:
    """Starts processes pinned to a set of cores."""

    def __init__(self, env, cores):
        self.env = env
        self.cores = cores

    def _popen(self, cmd, cores, **kw):
        return subprocess.Popen(cmd, env=self.env, preexec_fn=lambda: os.sched_setaffinity(0, cores), **kw)

    def run(self, cmd, cores):
        """Runs one process; answers (wall seconds, cpu seconds, peak MB, stdout)."""
        start = time.monotonic()
        proc = self._popen(cmd, cores, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        out = proc.stdout.read().decode(errors="replace")
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.monotonic() - start
        code = os.waitstatus_to_exitcode(status)
        if code != 0:
            sys.exit(f"benchmark step failed ({code}): {' '.join(cmd)}")
        return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, out

    def first_frame(self, cmd, cores):
        """Seconds from starting a process to its "First frame" line on standard error."""
        start = time.monotonic()
        proc = self._popen(cmd, cores, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        seen = None
        for line in proc.stderr:
            if seen is None and b"First frame" in line:
                seen = time.monotonic() - start
        if proc.wait() != 0 or seen is None:
            sys.exit(f"benchmark step failed (no first frame): {' '.join(cmd)}")
        return seen


def pairs(repeat, game, bare):
    """Interleaved: game, bare, game, bare... Answers the two lists of results."""
    a, b = [], []
    for _ in range(repeat):
        a.append(game())
        b.append(bare())
    return a, b


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, round(p / 100 * (len(ordered) - 1))))]


class Table:
    def __init__(self):
        self.rows = []

    def add(self, measure, unit, project, reference=None, aim_text="-", met=None, lower_better=True):
        """project and reference are lists of values from the pairs (reference None: no pair).
        The ratio is the median of project/reference over the pairs; for a speed given as
        time per frame (lower_better False) it is reference/project."""
        p = statistics.median(project)
        ratio = spread = "-"
        ref = "-"
        if reference:
            r = statistics.median(reference)
            ratios = [(x / y if lower_better else y / x) for x, y in zip(project, reference)]
            ratio = statistics.median(ratios)
            spread = f"{min(ratios):.3f}-{max(ratios):.3f}" if len(ratios) > 1 else "-"
            ref = f"{r:.2f} {unit}"
            if met is not None and callable(met):
                met = met(p, ratio)
            ratio = f"{ratio:.3f}"
        elif met is not None and callable(met):
            met = met(p, None)
        self.rows.append((measure, f"{p:.2f} {unit}", ref, ratio, spread, aim_text,
                          "-" if met is None else ("met" if met else "NOT met")))

    def print(self):
        head = ("measure", "project", "reference", "ratio", "spread", "aim", "met")
        widths = [max(len(str(r[i])) for r in self.rows + [head]) for i in range(len(head))]
        line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
        print(line(head))
        print(line(["-" * w for w in widths]))
        for r in self.rows:
            print(line(r))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--repeat", type=int, default=5, help="pairs per measure")
    parser.add_argument("--cpus", help="two cores for the pairs, as 0,1 (default: the first two this process may use)")
    parser.add_argument("--quick", action="store_true", help="fewer frames and pairs (a smoke run)")
    parser.add_argument("--no-arena", action="store_true", help="leave out the arena frame rows (the longest part)")
    parser.add_argument("--arena-only", action="store_true", help="only the arena frame rows (no display needed)")
    parser.add_argument("--startup-only", action="store_true", help="only the start-up rows")
    parser.add_argument("--headless-only", action="store_true", help="only the headless rows (no display needed)")
    parser.add_argument("--seeds", default="1", help="seeds of the headless rows, as 1,2,3 (default 1)")
    args = parser.parse_args()
    seeds = [int(x) for x in args.seeds.split(",")]
    if args.startup_only or args.headless_only:
        args.no_arena = True
    if not args.arena_only and not args.headless_only and not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable] + sys.argv)

    allowed = sorted(os.sched_getaffinity(0))
    chosen = [int(c) for c in args.cpus.split(",")] if args.cpus else allowed[:2]
    if len(chosen) != 2 or len(set(chosen)) != 2:
        sys.exit("--cpus names two different cores, as 0,1")
    two, one = set(chosen), {chosen[0]}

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
    runner = Runner(env, two)
    run = runner.run
    play = lambda *extra: [game, "--data-dir", data, "--log-level", "error", *extra]
    table = Table()
    try:
        print(f"pairs of {repeat}, interleaved; one-core pairs on core {chosen[0]}, two-core pairs on cores "
              f"{chosen[0]},{chosen[1]}; load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores", flush=True)

        # CPU per frame (all threads, llvmpipe's too) between two lengths of the same
        # seeded run, so start-up and shutdown cancel out; the peak memory of the longer.
        def per_frame(cmd_for, short, long, cores):
            a = run(cmd_for(short), cores)
            b = run(cmd_for(long), cores)
            return {"cpu": (b[1] - a[1]) / (long - short) * 1e3,
                    "fps": (long - short) / max(b[0] - a[0], 1e-9),
                    "wall": (b[0] - a[0]) / (long - short) * 1e3,
                    "peak": b[2]}

        if not args.arena_only and not args.headless_only:
            # Start-up: process start to the first frame presented, with the caches filled by
            # first runs of each scene. Mesa keeps only about one newly built shader variant per
            # run in its own cache (in the same cache home), so one first run is not enough.
            for scene in ("SplashScreen", "MainMenu"):
                for _ in range(4):
                    run(play("--scene", scene, "--frames", "1"), two)
            bare_start = lambda: runner.first_frame([bench("bare_window")], two) * 1e3
            for scene, aim in (("SplashScreen", None), ("MainMenu", 1.4)):
                starts, bares = pairs(repeat, lambda: runner.first_frame(
                    [game, "--data-dir", data, "--log-level", "info", "--scene", scene, "--frames", "1"], two) * 1e3,
                    bare_start)
                table.add(f"start-up to first frame, {scene} / bare_window", "ms", starts, bares,
                          f"ratio <= {aim}" if aim else "-", (lambda p, r, aim=aim: r <= aim) if aim else None)

        if not args.arena_only and not args.startup_only and not args.headless_only:
            short, long = (120, 360) if args.quick else (300, 900)
            bare_frames = lambda: per_frame(lambda n: [bench("bare_render"), str(n)], short, long, two)
            match, bare = pairs(repeat, lambda: per_frame(
                lambda n: play("--autoplay", "--seed", "1", "--no-frame-cap", "--frames", str(n)), short, long, two),
                bare_frames)
            cpu, bare_cpu = [m["cpu"] for m in match], [b["cpu"] for b in bare]
            table.add("windowed match, CPU per frame / bare_render", "ms", cpu, bare_cpu, "ratio <= 1.25",
                      lambda p, r: r <= 1.25)
            table.add("windowed match, CPU per frame (absolute)", "ms", cpu, None, "<= 25 ms (quiet 2 cores)",
                      lambda p, r: p <= 25)
            table.add("windowed match, frames per second (no cap)", "fps", [m["fps"] for m in match],
                      [b["fps"] for b in bare], "-", None)
            table.add("windowed match, peak memory / bare_render", "MB", [m["peak"] for m in match],
                      [b["peak"] for b in bare], "ratio <= 1.2", lambda p, r: r <= 1.2)

            # The kit game's first level playing itself (its mission card is gone by the short
            # length, the level is still running at the long one).
            kit_short, kit_long = (100, 220) if args.quick else (100, 340)
            kit, bare = pairs(repeat, lambda: per_frame(
                lambda n: play("--scene", "GamePlay", "--autoplay-levels", "--seed", "1", "--no-frame-cap",
                               "--frames", str(n)), kit_short, kit_long, two),
                lambda: per_frame(lambda n: [bench("bare_render"), str(n)], kit_short, kit_long, two))
            table.add("kit level, CPU per frame / bare_render", "ms", [k["cpu"] for k in kit], [b["cpu"] for b in bare],
                      "ratio <= 1.25", lambda p, r: r <= 1.25)
            table.add("kit level, peak memory / bare_render", "MB", [k["peak"] for k in kit], [b["peak"] for b in bare],
                      "-", None)

            # The frame cap: 1,800 frames of a match in play, after the first two seconds of
            # start-up; then a run through two results and the reload between them.
            play_frames = 600 if args.quick else 1800
            skip = 120

            def intervals(*extra):
                path = os.path.join(scratch, "frames.txt")
                run(play("--autoplay", "--frame-times", path, *extra), two)
                with open(path) as f:
                    return [float(x) for x in f.read().split()]

            capped = [intervals("--seed", "1", "--frames", str(skip + play_frames))[skip:] for _ in range(repeat)]
            table.add(f"60 cap, {play_frames} frames of play: frames per second", "fps",
                      [1e3 * len(c) / sum(c) for c in capped], None, ">= 59", lambda p, r: p >= 59)
            table.add(f"60 cap, {play_frames} frames of play: p50 frame interval", "ms",
                      [percentile(c, 50) for c in capped], None, "-", None)
            table.add(f"60 cap, {play_frames} frames of play: p99 frame interval", "ms",
                      [percentile(c, 99) for c in capped], None, "<= 20 ms", lambda p, r: p <= 20)
            table.add(f"60 cap, {play_frames} frames of play: longest frame", "ms", [max(c) for c in capped], None,
                      "<= 34 ms (each run)", lambda p, r: all(max(c) <= 34 for c in capped))
            if not args.quick:
                # Seed 30's first two matches are short; its run holds two results and a reload.
                through = [intervals("--seed", "30", "--matches", "2")[skip:] for _ in range(max(1, repeat // 2))]
                table.add("60 cap, two results and a reload: longest frame", "ms", [max(t) for t in through], None,
                          "<= 34 ms (each run)", lambda p, r: all(max(t) <= 34 for t in through))

            # A save: the game's SaveProgress against a bare write + fsync + rename + folder fsync.
            saves = 50 if args.quick else 200
            folder = os.path.join(scratch, "saves")
            os.makedirs(folder)
            size = int(re.search(r"bytes (\d+)", run([bench("save_bench"), str(saves), folder], one)[3]).group(1))
            save, bare = pairs(repeat, lambda: run([bench("save_bench"), str(saves), folder], one)[0] / saves * 1e3,
                               lambda: run([bench("bare_save"), str(saves), folder, str(size)], one)[0] / saves * 1e3)
            table.add("one save / bare write", "ms", save, bare, "-", None)

        if not args.arena_only and not args.startup_only:
            # Headless, per seed: the speed next to bare Bullet stepping the bodies the game
            # itself stepped in the measured frames (game_record writes them in a run of its
            # own; one core each), and the peak. Every run starts from a fresh data folder,
            # so the timed runs play the recorded frames.
            headless_short, headless_long = (600, 3000)
            fresh = os.path.join(scratch, "headless")
            record = os.path.join(scratch, "headless.rec")

            def headless_cmd(seed, n):
                shutil.rmtree(fresh, ignore_errors=True)
                return [game, "--data-dir", fresh, "--log-level", "error", "--headless", "--autoplay", "--seed",
                        str(seed), "--frames", str(n)]

            for seed in seeds:
                cmd = headless_cmd(seed, headless_long)
                run([bench("game_record"), record, str(headless_short + 1)] + cmd[1:], one)
                headless, bare = pairs(repeat, lambda: per_frame(lambda n: headless_cmd(seed, n), headless_short,
                                                                 headless_long, one),
                                       lambda: bare_arena_ms(run, bench, record, one))
                table.add(f"headless match, seed {seed}, speed against bare Bullet (same bodies)", "us/frame",
                          [h["cpu"] * 1e3 for h in headless], [b * 1e3 for b in bare], ">= 0.7",
                          lambda p, r: r >= 0.7, lower_better=False)
                table.add(f"headless match, seed {seed}, peak memory", "MB", [h["peak"] for h in headless], None,
                          "<= 40 MB", lambda p, r: p <= 40)

        # Arena frames next to a bare Bullet world stepping the same bodies in a process of
        # its own: a recording run writes the bodies, then per size the timed arena and the
        # bare replay take turns.
        if not args.no_arena:
            records = os.path.join(scratch, "arena")
            os.makedirs(records, exist_ok=True)
            run([bench("arena_bench"), "--record", records], one)
            for tops in ARENA_SIZES:
                path = os.path.join(records, f"arena_{tops}.rec")

                def arena_ms():
                    out = run([bench("arena_bench"), f"--benchmark_filter=ArenaFrame/{tops}/"], one)[3]
                    return float(re.search(rf"^\s*{tops}\s+([\d.]+)\s+\d+\s+\d+\s*$", out, re.M).group(1))

                arena, bare = pairs(repeat, arena_ms, lambda: bare_arena_ms(run, bench, path, one))
                if tops == 8:
                    table.add("arena frame, 8 tops: fixed cost over Bullet", "us",
                              [(a - b) * 1e3 for a, b in zip(arena, bare)], None, "-", None)
                # Microseconds below a millisecond, so the figures show the digits the ratio uses.
                scale, unit = (1e3, "us") if statistics.median(bare) < 1 else (1, "ms")
                table.add(f"arena frame, {tops} tops / bare Bullet", unit, [a * scale for a in arena],
                          [b * scale for b in bare], "ratio <= 1.10", lambda p, r: r <= 1.10)
        table.print()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def bare_arena_ms(run, bench, path, cores):
    """Bare Bullet's milliseconds per measured frame of one record."""
    out = run([bench("bare_arena"), path], cores)[3]
    return float(re.search(re.escape(path) + r" .*bullet_ms_frame ([\d.]+)", out).group(1))


if __name__ == "__main__":
    main()
