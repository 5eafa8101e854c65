#!/usr/bin/env python3
"""Turns the seeded autoplay runs of scripts/balance-report.sh into one HTML page of charts.

Reads WORK/<kind>-<seed>.out (kinds: novice, competent, levels, survival), the level book
(assets/.../KitLevels.json: names, clocks, reward tiers, loss reasons) and the prices the
game sells for coins (kit/KitCharacters.cpp, kit/StoreCatalogue.h), and writes
OUT/index.html with one PNG per chart beside it.
"""
import argparse
import html
import json
import math
import re
import statistics
import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ARENA_LINE = re.compile(r"^match (\d+): (win|loss) knockouts=(\d+) reward=(\d+) coins=(\d+) seconds=([\d.]+)$")
KIT_LINE = re.compile(
    r"^level (\d+|survival): (won|lost) reason=(-?\d+) reward=(\d+) coins=(\d+) unlocked=(\d+) left=(\d+)$")
SKILLS = ("novice", "competent")
SKILL_COLOURS = {"novice": "#e8743b", "competent": "#3b7de8"}
REASON_COLOURS = ["#c9a227", "#c0392b", "#7d3cbb", "#888888"]
TIER_COLOURS = ["#f4d6d6", "#f6ead0", "#d8efd8", "#d6e4f4"]

# The charts in page order: file, title, what a designer reads from it.
CHARTS = [
    ("arena-win-rate.png", "Arena: win rate per skill",
     "How often each autoplayer skill wins a match, with a 95% interval. The novice stands for a new "
     "player and the competent one for a practised player: the gap between them is how much skill pays."),
    ("arena-match-length.png", "Arena: match length per skill",
     "How long matches last from the release, wins and losses apart. Very short losses mean tops fall "
     "before a player can react; a long tail means matches drag once few tops are left."),
    ("kit-win-rate.png", "Top trials: win rate per level",
     "The share of attempts won at each level (and in survival), and how many tries the first win "
     "took. The curve should fall gently; a level far below its neighbours is a wall."),
    ("kit-time-left.png", "Top trials: time left at a win against the reward tiers",
     "Each dot is a win, placed by the share of the clock still left; the bands are the three reward "
     "tiers with their coins. Wins piled in the top band mean the clock is loose and every win pays "
     "full; wins in the bottom band mean it is tight."),
    ("kit-loss-reasons.png", "Top trials: why levels are lost",
     "The reason of every loss per level. Time running out says a clock is too short; falling into a "
     "pocket says the table is crowded or the rivals too rough; the ball off the table says a ball "
     "objective is fiddly."),
    ("kit-coins.png", "Top trials: coins along the ten levels against the prices",
     "The balance after the first win of each level for a player who never pays (median, and the "
     "10-90% range of the seeds), against the coin prices on player selection and in the store."),
]


def fail(message):
    print(f"balance_report: {message}", file=sys.stderr)
    sys.exit(1)


def read_lines(path, pattern):
    lines = []
    for text in path.read_text().splitlines():
        match = pattern.match(text)
        if not match:
            fail(f"{path.name}: unexpected line '{text}'")
        lines.append(match.groups())
    return lines


def read_prices(root):
    """The coin prices on player selection and in the store, from the tables the game sells by."""
    characters = (root / "kit/KitCharacters.cpp").read_text()
    catalogue = (root / "kit/StoreCatalogue.h").read_text()
    tops = [(name, int(price)) for name, price in
            re.findall(r'\{"(\w+)",[^{}]*?ItemPurchaseTypes::VirtualItem,\s*(\d+)', characters)]
    unlocks = [(name, int(level)) for name, level in
               re.findall(r'\{"(\w+)",[^{}]*?ItemPurchaseTypes::LevelBased,\s*\d+,\s*(\d+)', characters)]
    # The store's items by their identifiers, the names the catalogue keeps them under.
    identifiers = dict(re.findall(r'constexpr std::string_view (k\w+) = "([^"]+)";', catalogue))
    items = [(identifiers.get(key), int(price)) for key, price in
             re.findall(r'\{(k\w+),\s*CurrencyTypes::Coins,\s*(\d+)\}', catalogue)]
    if not tops or not items or None in dict(items):
        fail("the coin prices were not found in kit/KitCharacters.cpp and kit/StoreCatalogue.h")
    return tops, unlocks, items


def wilson(wins, n, z=1.96):
    if n == 0:
        return 0.0, 0.0
    p = wins / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, centre - half), min(1.0, centre + half)


def percentile(values, q):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    k = (len(ordered) - 1) * q
    low, high = math.floor(k), math.ceil(k)
    return ordered[low] + (ordered[high] - ordered[low]) * (k - low)


class Balance:
    def __init__(self, runs, seeds, root):
        book = json.loads((root / "assets/resources/PellamInteractive/Tamsel/KitLevels.json").read_text())
        self.levels = book["Levels"]
        self.survival = book["Survival"]
        self.reasons = [r.split("\n")[0] for r in book["Reasons"]]
        self.tops, self.unlocks, self.items = read_prices(root)
        self.seeds = seeds
        self.arena = {skill: [] for skill in SKILLS}  # (won, seconds)
        for skill in SKILLS:
            for seed in range(1, seeds + 1):
                for _, result, _, _, _, seconds in read_lines(runs / f"{skill}-{seed}.out", ARENA_LINE):
                    self.arena[skill].append((result == "win", float(seconds)))
        count = len(self.levels)
        # Per level (1..count, then "survival"): attempts, wins, percent of the clock left at
        # each win, losses by reason.
        keys = list(range(1, count + 1)) + ["survival"]
        self.attempts = {k: 0 for k in keys}
        self.wins = {k: [] for k in keys}
        self.losses = {k: [0] * len(self.reasons) for k in keys}
        self.tries_to_first_win = {k: [] for k in keys}
        self.first_win_coins = {k: [] for k in range(1, count + 1)}
        self.completed = 0
        for seed in range(1, seeds + 1):
            tries = 0
            for level, result, reason, _, coins, _, left in read_lines(runs / f"levels-{seed}.out", KIT_LINE):
                level = int(level)
                self.count(level, result, int(reason), int(left), self.clock(self.levels[level - 1]))
                tries += 1
                if result == "won":
                    self.tries_to_first_win[level].append(tries)
                    self.first_win_coins[level].append(int(coins))
                    tries = 0
                    if level == count:
                        self.completed += 1
                        break  # later results replay the last level
            for _, result, reason, _, _, _, left in read_lines(runs / f"survival-{seed}.out", KIT_LINE):
                self.count("survival", result, int(reason), int(left), self.clock(self.survival))

    @staticmethod
    def clock(record):
        return record["Timer"]["Minutes"] * 60 + record["Timer"]["Seconds"]

    def count(self, key, result, reason, left, clock):
        self.attempts[key] += 1
        if result == "won":
            self.wins[key].append(100.0 * left / clock)
        elif 0 <= reason < len(self.reasons):
            self.losses[key][reason] += 1

    def level_names(self):
        return [f"{i + 1} {level['LevelName']}" for i, level in enumerate(self.levels)] + [self.survival["LevelName"]]

    # ---- charts: each draws into its figure ----

    def arena_win_rate(self, fig):
        ax = fig.subplots()
        for i, skill in enumerate(SKILLS):
            results = self.arena[skill]
            wins = sum(won for won, _ in results)
            rate = wins / len(results) if results else 0
            low, high = wilson(wins, len(results))
            ax.bar(i, rate * 100, color=SKILL_COLOURS[skill], width=0.6)
            ax.errorbar(i, rate * 100, yerr=[[100 * (rate - low)], [100 * (high - rate)]], color="black", capsize=8)
            ax.text(i, high * 100 + 2, f"{rate:.0%} of {len(results)}", ha="center")
        ax.set_xticks(range(len(SKILLS)), SKILLS)
        ax.set_ylim(0, 105)
        ax.set_ylabel("matches won (%)")

    def arena_match_length(self, fig):
        longest = max((s for skill in SKILLS for _, s in self.arena[skill]), default=1)
        bins = [i * 10 for i in range(int(longest // 10) + 2)]
        axes = fig.subplots(1, len(SKILLS), sharey=True)
        for ax, skill in zip(axes, SKILLS):
            won = [s for w, s in self.arena[skill] if w]
            lost = [s for w, s in self.arena[skill] if not w]
            ax.hist([won, lost], bins=bins, stacked=True, color=[SKILL_COLOURS[skill], "#bbbbbb"],
                    label=[f"wins (median {statistics.median(won) if won else 0:.0f} s)",
                           f"losses (median {statistics.median(lost) if lost else 0:.0f} s)"])
            ax.set_title(skill)
            ax.set_xlabel("seconds from the release")
            ax.legend()
        axes[0].set_ylabel("matches")

    def kit_win_rate(self, fig):
        ax = fig.subplots()
        keys = list(self.attempts)
        rates = [len(self.wins[k]) / self.attempts[k] * 100 if self.attempts[k] else 0 for k in keys]
        colours = ["#3b9c5a"] * len(self.levels) + ["#7d3cbb"]
        ax.bar(range(len(keys)), rates, color=colours)
        for i, k in enumerate(keys):
            tries = self.tries_to_first_win[k]
            note = f"{len(self.wins[k])}/{self.attempts[k]}"
            if tries and k != "survival":
                note += f"\n{statistics.mean(tries):.1f} tries"
            ax.text(i, rates[i] + 2, note, ha="center", fontsize=7)
        ax.set_xticks(range(len(keys)), self.level_names(), rotation=35, ha="right")
        ax.set_ylim(0, 118)
        ax.set_ylabel("attempts won (%)")

    def kit_time_left(self, fig):
        ax = fig.subplots()
        keys = list(range(1, len(self.levels) + 1))
        top = max([100.0] + [p for k in keys for p in self.wins[k]]) + 5
        for i, k in enumerate(keys):
            for t, tier in enumerate(self.levels[k - 1]["Rewards"]):
                low, high = tier["From"], min(tier["To"] + 1, top)
                ax.add_patch(plt.Rectangle((i - 0.45, low), 0.9, high - low,
                                           color=TIER_COLOURS[t % len(TIER_COLOURS)], zorder=0))
                ax.text(i + 0.42, low + 1, str(tier["Coins"]), fontsize=6, ha="right", va="bottom", color="#555555")
            left = self.wins[k]
            spread = [i + ((j * 0.61803) % 1 - 0.5) * 0.6 for j in range(len(left))]
            ax.scatter(spread, left, s=10, color="#1f4e79", zorder=2)
            if left:
                ax.hlines(statistics.median(left), i - 0.4, i + 0.4, color="black", zorder=3)
        ax.set_xlim(-0.6, len(keys) - 0.4)
        ax.set_ylim(0, top)
        ax.set_xticks(range(len(keys)), self.level_names()[:-1], rotation=35, ha="right")
        ax.set_ylabel("clock left at the win (%)")
        ax.set_title("bands: reward tiers (coins in the corner); line: median", fontsize=8)

    def kit_loss_reasons(self, fig):
        ax = fig.subplots()
        keys = list(self.attempts)
        bottom = [0] * len(keys)
        for r, reason in enumerate(self.reasons):
            counts = [self.losses[k][r] for k in keys]
            ax.bar(range(len(keys)), counts, bottom=bottom, color=REASON_COLOURS[r % len(REASON_COLOURS)], label=reason)
            bottom = [b + c for b, c in zip(bottom, counts)]
        ax.set_xticks(range(len(keys)), self.level_names(), rotation=35, ha="right")
        ax.set_ylabel(f"losses over {self.seeds} seeds")
        ax.legend()

    def kit_coins(self, fig):
        ax = fig.subplots()
        keys = list(range(1, len(self.levels) + 1))
        reached = [k for k in keys if self.first_win_coins[k]]
        medians = [statistics.median(self.first_win_coins[k]) for k in reached]
        ax.fill_between(reached, [percentile(self.first_win_coins[k], 0.1) for k in reached],
                        [percentile(self.first_win_coins[k], 0.9) for k in reached], color="#f5c542", alpha=0.35,
                        label="10-90% of seeds")
        ax.plot(reached, medians, marker="o", color="#b8860b", linewidth=2, label="median balance")
        for name, price in self.tops:
            ax.axhline(price, color="#c0392b", linestyle="--")
            ax.text(len(keys) + 1.5, price, f"{name} {price}", color="#c0392b", va="bottom", ha="right", fontsize=8)
        for name, price in self.items:
            ax.axhline(price, color="#2e86c1", linestyle=":", linewidth=1)
            ax.text(0.6, price, f"{name} {price}", color="#2e86c1", va="bottom", fontsize=7)
        for name, level in self.unlocks:
            ax.axvline(level, color="#7f8c8d", linestyle="-.", linewidth=1)
            ax.text(level, ax.get_ylim()[1] * 0.97, f"{name} free", rotation=90, va="top", ha="right", fontsize=7)
        ax.set_xticks(keys)
        ax.set_xlim(0.5, len(keys) + 1.6)
        ax.set_xlabel("level first won")
        ax.set_ylabel("coins held")
        ax.legend(loc="upper left")

    # ---- the page ----

    def affordability(self, name, by_level):
        price = dict(self.tops).get(name)
        balances = self.first_win_coins.get(by_level, [])
        if price is None:
            return f"{name} is not sold for coins."
        able = sum(b >= price for b in balances)
        stuck = self.seeds - len(balances)
        text = (f"Can a player who never pays afford {name} ({price} coins) by level {by_level}? "
                f"In {able} of {self.seeds} seeds the balance after winning level {by_level} reaches {price}")
        if balances:
            text += f" (median {statistics.median(balances):.0f} coins)"
        if stuck:
            text += f"; {stuck} seeds had not won level {by_level} yet"
        return text + "."

    def write(self, out):
        out.mkdir(parents=True, exist_ok=True)
        drawers = [self.arena_win_rate, self.arena_match_length, self.kit_win_rate, self.kit_time_left,
                   self.kit_loss_reasons, self.kit_coins]
        for (file, title, _), draw in zip(CHARTS, drawers):
            fig = plt.figure(figsize=(10 if file != "arena-win-rate.png" else 7, 5.2))
            draw(fig)
            fig.suptitle(title)
            fig.tight_layout()
            fig.savefig(out / file, dpi=100)
            plt.close(fig)
        rows = []
        for skill in SKILLS:
            results = self.arena[skill]
            wins = sum(w for w, _ in results)
            seconds = [s for _, s in results]
            rows.append(f"<tr><td>arena, {skill}</td><td>{len(results)}</td><td>{wins / max(1, len(results)):.0%}</td>"
                        f"<td>median {statistics.median(seconds):.0f} s</td></tr>" if seconds else "")
        for key, name in zip(self.attempts, self.level_names()):
            won = len(self.wins[key])
            left = f"median {statistics.median(self.wins[key]):.0f}% of the clock left" if won else "no win"
            rows.append(f"<tr><td>{html.escape(name)}</td><td>{self.attempts[key]}</td>"
                        f"<td>{won / max(1, self.attempts[key]):.0%}</td><td>{left}</td></tr>")
        sections = "\n".join(
            f'<section id="{file[:-4]}"><h2>{html.escape(title)}</h2><p>{html.escape(reading)}</p>'
            f'<img src="{file}" alt="{html.escape(title)}"></section>' for file, title, reading in CHARTS)
        page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Spin Tops: balance over {self.seeds} seeds</title>
<style>body{{font-family:sans-serif;max-width:1040px;margin:2em auto;color:#222}}img{{max-width:100%}}
table{{border-collapse:collapse}}td,th{{border:1px solid #ccc;padding:3px 8px}}</style></head><body>
<h1>Spin Tops: balance over {self.seeds} seeds</h1>
<p>Arena: {len(self.arena['novice'])} matches per skill. Top trials: the ten levels from a fresh save (next after a
win, retry after a loss) and {self.attempts['survival']} survival rounds; {self.completed} of {self.seeds} seeds won
the last level.</p>
<p><strong>{html.escape(self.affordability('Boulder', 5))}</strong></p>
<table><tr><th>what</th><th>played</th><th>won</th><th></th></tr>
{''.join(rows)}
</table>
{sections}
</body></html>
"""
        (out / "index.html").write_text(page)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=Path, required=True)
    parser.add_argument("--seeds", type=int, required=True)
    parser.add_argument("--root", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    Balance(args.runs, args.seeds, args.root).write(args.out)


if __name__ == "__main__":
    main()
