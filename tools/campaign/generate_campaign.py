#!/usr/bin/env python3
"""Builds data/stages.json and the wave files under data/Resources/Stages/ from curve.txt.

    python3 tools/campaign/generate_campaign.py           # rewrite the files
    python3 tools/campaign/generate_campaign.py --check   # exit 1 when the files differ from what curve.txt gives

The output depends only on curve.txt: positions come from a random source seeded per wave, so re-running it
changes nothing unless the table changed.
"""
import argparse
import json
import math
import random
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
DATA = ROOT / "data"
WAVES = DATA / "Resources" / "Stages"

BOSS = 3
# Enemy kinds in the order of the table's foe columns, light to heavy.
FOE_KINDS = [5, 4, 1, 0, 2]
ITEM_KINDS = [0, 1, 2, 3, 4, 5]
ROUNDS = 5
BOSS_EVERY = 5
WAVE_NAME = re.compile(r"^s\d+r\d+\.json$")


class CurveError(Exception):
    pass


def read_curve(path):
    sections = {}
    current = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1]
            sections[current] = []
            continue
        if current is None:
            raise CurveError(f"{path.name}:{number}: a value before any [section]")
        sections[current].append((number, line))
    for needed in ("stages", "rounds", "boss", "layout"):
        if needed not in sections:
            raise CurveError(f"{path.name}: the section [{needed}] is missing")

    stages = []
    for number, line in sections["stages"]:
        groups = [g.split() for g in line.split("|")]
        if [len(g) for g in groups] != [7, 6, 3, 5]:
            raise CurveError(f"{path.name}:{number}: expected 7 | 6 | 3 | 5 columns")
        head, items, levels, foes = groups
        try:
            stage = {
                "stage": int(head[0]), "cap": int(head[1]), "hp": float(head[2]), "atk": float(head[3]),
                "gold": int(head[4]), "n1": int(head[5]), "n5": int(head[6]),
                "items": [int(v) for v in items], "levels": [int(v) for v in levels],
                "foes": [int(v) for v in foes],
            }
        except ValueError as e:
            raise CurveError(f"{path.name}:{number}: {e}") from None
        if stage["stage"] != len(stages) + 1:
            raise CurveError(f"{path.name}:{number}: stages must run 1, 2, 3, ... in order")
        for name in ("items", "levels"):
            if sum(stage[name]) != 100 or min(stage[name]) < 0:
                raise CurveError(f"{path.name}:{number}: the {name} weights must be non-negative and sum to 100")
        if sum(stage["foes"]) <= 0 or min(stage["foes"]) < 0:
            raise CurveError(f"{path.name}:{number}: the foe weights must be non-negative and not all zero")
        if stage["cap"] < 1 or stage["n1"] < 1 or stage["n5"] < stage["n1"]:
            raise CurveError(f"{path.name}:{number}: cap and counts must be positive, n5 at least n1")
        stages.append(stage)

    rounds = []
    for number, line in sections["rounds"]:
        cells = line.split()
        if len(cells) != 4 or int(cells[0]) != len(rounds) + 1:
            raise CurveError(f"{path.name}:{number}: expected 'round hp atk gold', rounds in order")
        rounds.append({"hp": float(cells[1]), "atk": float(cells[2]), "gold": float(cells[3])})
    if len(rounds) != ROUNDS:
        raise CurveError(f"{path.name}: [rounds] must list rounds 1 to {ROUNDS}")

    def pairs(name):
        out = {}
        for number, line in sections[name]:
            cells = line.split()
            out[cells[0]] = [float(v) for v in cells[1:]]
        return out

    boss = pairs("boss")
    layout = pairs("layout")
    return stages, rounds, boss, layout


def pick(rng, weights):
    total = sum(weights)
    roll = rng.random() * total
    for index, weight in enumerate(weights):
        roll -= weight
        if roll < 0 and weight > 0:
            return index
    return max(i for i, w in enumerate(weights) if w > 0)


def snap(value, grid, low, high):
    value = round(round(value / grid) * grid, 2)
    value = min(max(value, low), high)
    return 0.0 if value == 0 else value  # no "-0.0" in the files


def place(rng, count, layout, centre_first):
    """Spots inside the bounds, spread apart so that enemies arriving together stay readable."""
    (x_lo, x_hi), (y_lo, y_hi) = layout["x"], layout["y"]
    grid = layout["grid"][0]
    spacing = layout["spacing"][0]
    spots = []
    if centre_first:
        spots.append((snap(rng.uniform(-0.5, 0.5), grid, x_lo, x_hi), snap(rng.uniform(-0.75, 0.25), grid, y_lo, y_hi)))
    while len(spots) < count:
        best, best_gap = None, -1.0
        for _ in range(60):
            spot = (snap(rng.uniform(x_lo, x_hi), grid, x_lo, x_hi), snap(rng.uniform(y_lo, y_hi), grid, y_lo, y_hi))
            gap = min((math.dist(spot, other) for other in spots), default=math.inf)
            if gap >= spacing:
                best = spot
                break
            if gap > best_gap:
                best, best_gap = spot, gap
        spots.append(best)
    return spots


def wave_size(stage, round_number):
    return round(stage["n1"] + (stage["n5"] - stage["n1"]) * (round_number - 1) / (ROUNDS - 1))


def build_wave(stage, round_number, boss, layout):
    seed = int(layout["seed"][0]) * 1000 + stage["stage"] * 10 + round_number
    rng = random.Random(seed)
    is_boss_round = stage["stage"] % BOSS_EVERY == 0 and round_number == ROUNDS
    heaviest = max(i for i, w in enumerate(stage["foes"]) if w > 0)
    entries = []
    if is_boss_round:
        escorts = max(1, round(wave_size(stage, ROUNDS) * boss["escorts"][0]))
        kinds = [pick(rng, stage["foes"]) for _ in range(escorts)]
        spots = place(rng, escorts, layout, centre_first=False)
        # The boss leads the list, so its warning comes before the escorts' spawn effects.
        entries.append({"enemyType": BOSS, "position": {"x": 0.0, "y": 0.0}})
    else:
        count = wave_size(stage, round_number)
        mid_boss = round_number == ROUNDS
        kinds = ([heaviest] if mid_boss else []) + [pick(rng, stage["foes"]) for _ in range(count - mid_boss)]
        spots = place(rng, count, layout, centre_first=mid_boss)
    placed = [{"enemyType": FOE_KINDS[k], "position": {"x": x, "y": y}} for k, (x, y) in zip(kinds, spots)]
    if not is_boss_round and round_number == ROUNDS:
        # The mid-boss first, then left to right, so the spawn effects sweep across the field.
        entries.append(placed[0])
        placed = placed[1:]
    entries += sorted(placed, key=lambda e: (e["position"]["x"], e["position"]["y"]))
    return {"enemies": entries}


def wave_text(wave):
    return json.dumps(wave, indent=2, ensure_ascii=False) + "\n"


def stages_text(stages, rounds, boss):
    # One round a line keeps the stage file reviewable.
    lines = ["{", '  "stages": [']
    for s, stage in enumerate(stages):
        is_boss_stage = stage["stage"] % BOSS_EVERY == 0
        lines.append("    {")
        lines.append(f'      "mergeItemMaxLevel": {stage["cap"]},')
        lines.append('      "roundData": [')
        for r, factor in enumerate(rounds, 1):
            gold = stage["gold"] * factor["gold"] * (boss["gold"][0] if is_boss_stage and r == ROUNDS else 1)
            record = {
                "savepath": f"Stages/s{stage['stage']}r{r}",
                "monsterHpMultiplier": round(stage["hp"] * factor["hp"], 2),
                "monsterMultiplier": round(stage["atk"] * factor["atk"], 2),
                "monsterGold": int(round(gold)),
            }
            comma = "," if r < len(rounds) else ""
            lines.append("        " + json.dumps(record) + comma)
        lines.append("      ],")
        lines.append('      "mergeItemProbabilityData": [')
        items = [(k, w) for k, w in zip(ITEM_KINDS, stage["items"]) if w > 0]
        for i, (kind, weight) in enumerate(items):
            comma = "," if i < len(items) - 1 else ""
            lines.append(f'        {{"mergeItem": {kind}, "mergeItemProbability": {weight}}}{comma}')
        lines.append("      ],")
        levels = list(stage["levels"])
        while levels and levels[-1] == 0:
            levels.pop()
        lines.append(f'      "mergeLevelProbability": [{", ".join(str(w) for w in levels)}]')
        lines.append("    }" + ("," if s < len(stages) - 1 else ""))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare; exit 1 when a file would change")
    args = parser.parse_args()
    try:
        stages, rounds, boss, layout = read_curve(HERE / "curve.txt")
    except CurveError as e:
        print(f"generate_campaign: {e}", file=sys.stderr)
        return 2

    wanted = {DATA / "stages.json": stages_text(stages, rounds, boss)}
    for stage in stages:
        for r in range(1, ROUNDS + 1):
            wanted[WAVES / f"s{stage['stage']}r{r}.json"] = wave_text(build_wave(stage, r, boss, layout))
    stale = [p for p in WAVES.glob("*.json") if WAVE_NAME.match(p.name) and p not in wanted] if WAVES.exists() else []

    changed = [p for p, text in wanted.items() if not p.exists() or p.read_text(encoding="utf-8") != text]
    if args.check:
        for p in changed + stale:
            print(f"out of date: {p.relative_to(ROOT)}")
        return 1 if changed or stale else 0
    WAVES.mkdir(parents=True, exist_ok=True)
    for p in changed:
        p.write_text(wanted[p], encoding="utf-8")
    for p in stale:
        p.unlink()
    print(f"{len(stages)} stages, {len(wanted) - 1} wave files: {len(changed)} written, {len(stale)} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
