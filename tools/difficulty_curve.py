#!/usr/bin/env python3
"""The difficulty curve of the main levels, measured by the simulator's human player.

  tools/difficulty_curve.py [--build build] [--runs 200] [--jobs 4] [--out build/curve]
                            [--margin 0.06] [--levels 1-120] [--packs]

Plays every main level --runs times (seeds 1..runs) at each of three skills (beginner, middle,
expert) with `lumivo sim --player human:SKILL --runs N`, several processes at once, and writes
into --out:
  curve.tsv   level, name, anchors, then win rate, 3-star rate and mean stars per skill;
  curve.md    the same table for a note, with the checks below;
  curve.png   the win rate per level at the three skills (and the landings marked).
It then checks the order at the middle skill: a level may be harder than any of the three
after it by at most --margin of win rate, unless the easier one is a landing (a level made
easy on purpose after a hard stretch: its win rate at least --margin above the level before
it), and says which levels break that. It exits 1 when a check fails or a run fails.
With --packs the extra packs' levels are measured too (a table of their own).

With --sort-plan assets/level_plan.json the main levels after the first ten (the store's
screenshots, placed by hand) are put in order of measured difficulty, easiest first, in that
plan, and every --landing-every levels one level about as easy as those that many places
earlier stands as a landing; rebuild the levels and run the tool again to see the new curve.
"""
import argparse
import concurrent.futures
import json
import os
import struct
import subprocess
import sys
import zlib

SKILLS = ["beginner", "middle", "expert"]
COLOURS = {"beginner": (76, 175, 80), "middle": (255, 152, 0), "expert": (229, 57, 53)}


def fail(message):
    sys.stderr.write("difficulty_curve: %s\n" % message)
    sys.exit(1)


def run_sim(binary, args, runs):
    cmd = [binary, "sim"] + args + ["--runs", str(runs), "--seed", "1"]
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        fail("%s failed: %s" % (" ".join(cmd), done.stderr.strip() or done.returncode))
    for line in done.stdout.splitlines():
        if line.startswith('{"type":"runs"'):
            summary = json.loads(line)
            if summary["runs"] != runs:
                fail("%s: %d runs reported, %d asked" % (" ".join(cmd), summary["runs"], runs))
            return summary
    fail("%s printed no totals" % " ".join(cmd))
    return None


def main_levels(assets):
    folder = os.path.join(assets, "levels", "main")
    with open(os.path.join(folder, "order.json")) as f:
        order = json.load(f)["levels"]
    by_name = {}
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".json") or file == "order.json":
            continue
        with open(os.path.join(folder, file)) as f:
            level = json.load(f)
        by_name[level["name"]] = level
    missing = [n for n in order if n not in by_name]
    if missing:
        fail("order.json names levels with no file: %s" % ", ".join(missing))
    return [by_name[n] for n in order]


def pack_levels(assets, tmp):
    folder = os.path.join(assets, "levels", "packs")
    out = []
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".json"):
            continue
        with open(os.path.join(folder, file)) as f:
            pack = json.load(f)
        for i, level in enumerate(pack["levels"]):
            path = os.path.join(tmp, "%s_%02d.json" % (file[:-5], i + 1))
            with open(path, "w") as f:
                json.dump(level, f)
            out.append((level, path))
    return out


def measure(binary, items, runs, jobs):
    """items: (key, sim args); answers {(key, skill): summary}."""
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {}
        for key, args in items:
            for skill in SKILLS:
                f = pool.submit(run_sim, binary, args + ["--player", "human:" + skill], runs)
                futures[f] = (key, skill)
        for f in concurrent.futures.as_completed(futures):
            results[futures[f]] = f.result()
    return results


def read_table(path, numbers):
    """A curve.tsv of an earlier run, as the totals the measurement gives."""
    results = {}
    with open(path) as f:
        head = f.readline().rstrip("\n").split("\t")
        for line in f:
            row = dict(zip(head, line.rstrip("\n").split("\t")))
            n = int(row["level"])
            for skill in SKILLS:
                results[(n, skill)] = {"winRate": float(row[skill + " win"]),
                                       "threeStarRate": float(row[skill + " 3*"]),
                                       "meanStars": float(row[skill + " stars"])}
    missing = [n for n in numbers if (n, "middle") not in results]
    if missing:
        fail("%s has no row for level %d" % (path, missing[0]))
    return results


def landings(rates, margin):
    """Levels at least `margin` of win rate easier than the level before them."""
    return {i for i in range(1, len(rates)) if rates[i] >= rates[i - 1] + margin}


def order_problems(rates, margin):
    land = landings(rates, margin)
    problems = []
    for i in range(len(rates)):
        for j in range(i + 1, min(i + 4, len(rates))):
            if j in land:
                continue
            if rates[i] < rates[j] - margin:
                problems.append((i, j))
    return land, problems


# --- the picture -------------------------------------------------------------------------------

def png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3])
                   for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


# Digits 3x5 for the axis labels.
DIGITS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
    "%": ["101", "001", "010", "100", "101"],
}


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = bytearray([255, 255, 255] * width * height)

    def dot(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[(y * self.w + x) * 3:(y * self.w + x) * 3 + 3] = bytes(colour)

    def disc(self, x, y, r, colour):
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                if dx * dx + dy * dy <= r * r:
                    self.dot(x + dx, y + dy, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for s in range(steps + 1):
            t = s / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if width > 1:
                self.disc(x, y, width // 2, colour)
            else:
                self.dot(x, y, colour)

    def text(self, x, y, text, colour, scale=3):
        for ch in text:
            glyph = DIGITS.get(ch)
            if glyph:
                for gy, row in enumerate(glyph):
                    for gx, bit in enumerate(row):
                        if bit == "1":
                            for sy in range(scale):
                                for sx in range(scale):
                                    self.dot(x + gx * scale + sx, y + gy * scale + sy, colour)
            x += 4 * scale


def draw_curve(path, rates_by_skill, land):
    count = len(next(iter(rates_by_skill.values())))
    width, height = 1600, 700
    left, right, top, bottom = 80, 30, 30, 70
    c = Canvas(width, height)
    plot_w, plot_h = width - left - right, height - top - bottom

    def px(i):
        return left + (plot_w * i / max(1, count - 1))

    def py(rate):
        return top + plot_h * (1 - rate)

    grey, dark = (225, 225, 225), (90, 90, 90)
    for k in range(0, 11):
        y = py(k / 10)
        c.line(left, y, width - right, y, grey)
        c.text(left - 50, int(y) - 7, "%d%%" % (k * 10) if k % 2 == 0 else "", dark)
    step = 10 if count > 40 else 5
    for i in range(0, count, step):
        x = px(i)
        c.line(x, top, x, top + plot_h, grey)
        c.text(int(x) - 6, top + plot_h + 12, str(i + 1), dark)
    for i in land:
        c.line(px(i), top, px(i), top + plot_h, (200, 220, 255), 3)
    c.line(left, top + plot_h, width - right, top + plot_h, dark)
    c.line(left, top, left, top + plot_h, dark)
    for skill in SKILLS:
        rates = rates_by_skill[skill]
        colour = COLOURS[skill]
        for i in range(1, count):
            c.line(px(i - 1), py(rates[i - 1]), px(i), py(rates[i]), colour, 3)
        for i in range(count):
            c.disc(px(i), py(rates[i]), 3, colour)
    # The key: a swatch per skill, beginner to expert, at the foot.
    for n, skill in enumerate(SKILLS):
        x = left + 20 + n * 120
        c.line(x, height - 20, x + 60, height - 20, COLOURS[skill], 5)
    png(path, width, height, c.px)


# --- ordering the plan ---------------------------------------------------------------------------

STORE_LEVELS = 10


def difficulty_key(results, n):
    # Easiest first: the middle player's win rate, then the expert's, then the beginner's.
    return tuple(-results[(n, s)]["winRate"] for s in ("middle", "expert", "beginner")) + (n,)


def sort_plan(path, levels, results, every):
    with open(path) as f:
        plan = json.load(f)
    planned = plan["main"]
    if [l["name"] for l in planned] != [l["name"] for l in levels]:
        fail("%s: its main levels are not the built ones; rebuild the levels first" % path)
    ranked = sorted(range(STORE_LEVELS + 1, len(levels) + 1), key=lambda n: difficulty_key(results, n))
    # Every `every`-th level of the ranking waits `every` places: after a hard stretch it comes
    # as a landing, about as easy as the levels that many places before.
    landings = set(ranked[every - 1::every][:-1]) if every > 1 else set()
    order = []
    waiting = []
    for n in ranked:
        if n in landings:
            waiting.append((len(order) + every, n))
            continue
        order.append(n)
        while waiting and waiting[0][0] <= len(order):
            order.append(waiting.pop(0)[1])
    order += [n for _, n in waiting]
    new_main = planned[:STORE_LEVELS] + [planned[n - 1] for n in order]
    lines = open(path).read().split("\n")
    start = next(i for i, l in enumerate(lines) if l.strip().startswith('"main"'))
    end = start + 1 + len(planned)
    body = ["    " + json.dumps(l) + ("," if i + 1 < len(new_main) else "")
            for i, l in enumerate(new_main)]
    check = lines[start + 1:end]
    if len(check) != len(planned) or not all(c.strip().startswith("{") for c in check):
        fail("%s: write one main level a line to sort it" % path)
    lines[start + 1:end] = body
    with open(path, "w") as f:
        f.write("\n".join(lines))
    sys.stdout.write("sorted %s: landings %s\n" % (path, ", ".join(
        str(STORE_LEVELS + 1 + order.index(n)) for n in sorted(landings, key=order.index))))


# --- the run -----------------------------------------------------------------------------------

def level_range(text, count):
    if not text:
        return list(range(1, count + 1))
    a, _, b = text.partition("-")
    lo, hi = int(a), int(b or a)
    if not (1 <= lo <= hi <= count):
        fail("--levels %s: the game has %d main levels" % (text, count))
    return list(range(lo, hi + 1))


def table(rows, keys):
    lines = ["| " + " | ".join(keys) + " |", "|" + "---|" * len(keys)]
    for r in rows:
        lines.append("| " + " | ".join(str(r[k]) for k in keys) + " |")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--out", default=None)
    ap.add_argument("--margin", type=float, default=0.06)
    ap.add_argument("--levels", default="")
    ap.add_argument("--packs", action="store_true")
    ap.add_argument("--sort-plan", default=None)
    ap.add_argument("--landing-every", type=int, default=12)
    ap.add_argument("--table", default=None,
                    help="a curve.tsv written before: report and draw it again, measuring nothing")
    args = ap.parse_args()
    if args.runs < 1 or args.jobs < 1:
        fail("--runs and --jobs want a whole number of at least 1")
    binary = os.path.join(args.build, "lumivo")
    assets = os.path.join(args.build, "assets")
    if not os.access(binary, os.X_OK):
        fail("%s: not built (make build)" % binary)
    out = args.out or os.path.join(args.build, "curve")
    os.makedirs(out, exist_ok=True)

    levels = main_levels(assets)
    numbers = level_range(args.levels, len(levels))
    if args.table:
        results = read_table(args.table, numbers)
    else:
        results = measure(binary, [(n, ["--level", str(n)]) for n in numbers], args.runs,
                          args.jobs)
    rows = []
    for n in numbers:
        level = levels[n - 1]
        row = {"level": n, "name": level["name"], "anchors": len(level["anchors"])}
        for skill in SKILLS:
            s = results[(n, skill)]
            row[skill + " win"] = "%.3f" % s["winRate"]
            row[skill + " 3*"] = "%.3f" % s["threeStarRate"]
            row[skill + " stars"] = "%.2f" % s["meanStars"]
        rows.append(row)
    keys = ["level", "name", "anchors"] + [s + k for s in SKILLS for k in (" win", " 3*", " stars")]
    with open(os.path.join(out, "curve.tsv"), "w") as f:
        f.write("\t".join(keys) + "\n")
        for r in rows:
            f.write("\t".join(str(r[k]) for k in keys) + "\n")

    rates = {s: [results[(n, s)]["winRate"] for n in numbers] for s in SKILLS}
    if args.sort_plan:
        if numbers != list(range(1, len(levels) + 1)):
            fail("--sort-plan measures every main level: leave out --levels")
        sort_plan(args.sort_plan, levels, results, args.landing_every)
    land, problems = order_problems(rates["middle"], args.margin)
    draw_curve(os.path.join(out, "curve.png"), rates, land)

    report = ["Runs per level and skill: %d (seeds 1..%d)." % (args.runs, args.runs), ""]
    if args.table:
        report = ["From %s." % args.table, ""]
    report.append(table(rows, keys))
    report.append("")
    report.append("Landings (middle skill, at least %.2f easier than the level before): %s" %
                  (args.margin, ", ".join(str(numbers[i]) for i in sorted(land)) or "none"))
    if problems:
        report.append("Harder than a level within three after it by more than %.2f: %s" % (
            args.margin, ", ".join("%d>%d" % (numbers[i], numbers[j]) for i, j in problems)))
    else:
        report.append("No level is harder than the three after it by more than %.2f." % args.margin)

    if args.packs:
        import tempfile
        with tempfile.TemporaryDirectory() as tmp:
            extra = pack_levels(assets, tmp)
            pr = measure(binary, [(path, ["--level-file", path]) for _, path in extra], args.runs,
                         args.jobs)
            prow = []
            for level, path in extra:
                row = {"level": level["name"], "anchors": len(level["anchors"])}
                for skill in SKILLS:
                    row[skill + " win"] = "%.3f" % pr[(path, skill)]["winRate"]
                    row[skill + " 3*"] = "%.3f" % pr[(path, skill)]["threeStarRate"]
                prow.append(row)
        report.append("")
        report.append(table(prow, ["level", "anchors"] +
                            [s + k for s in SKILLS for k in (" win", " 3*")]))

    # Stars a middle player collects on the way, level by level (a loss is played again until
    # won, so a won run's stars count): what the star locks are set against.
    won_stars = []
    for n in numbers:
        s = results[(n, "middle")]
        won_stars.append(s["meanStars"] / s["winRate"] if s["winRate"] > 0 else 0.0)
    running, total = [], 0.0
    for v in won_stars:
        total += v
        running.append(total)
    report.append("")
    report.append("Stars a middle player has collected before level: " + ", ".join(
        "%d: %d" % (numbers[i], int(running[i - 1]))
        for i in range(1, len(numbers)) if numbers[i] % 10 == 0))
    text = "\n".join(report) + "\n"
    with open(os.path.join(out, "curve.md"), "w") as f:
        f.write(text)
    with open(os.path.join(out, "stars_before.json"), "w") as f:
        json.dump({str(numbers[i]): running[i - 1] if i else 0 for i in range(len(numbers))}, f)
    sys.stdout.write(text)
    sys.stdout.write("wrote %s/curve.tsv, curve.md, curve.png\n" % out)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
