#!/usr/bin/env python3
"""Writes the game's scenes from the level table in levels.py:

    python3 tools/levelgen/levelgen.py [--out DIR]

assets/build.json, assets/start.json (build index 0), assets/level1.json ... and the autoplay
input scripts assets/autoplay/levelN.txt (plus level1-death.txt and level1-hit.txt). Standard library only; the
output is committed, so building the game never runs this."""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import autoplay  # noqa: E402
from character import player_rig, mannequin_cart, lost_items  # noqa: E402
from levels import LEVELS  # noqa: E402
from outfit import SLOT  # noqa: E402
from scene import obj, comp, shape, write_scene, write_json  # noqa: E402
from screens import start_scene, level_canvas, hit_flash_canvas, progress_route, PORTRAIT  # noqa: E402
from sounds import run_sounds  # noqa: E402
from spline import Spline  # noqa: E402
from stage import finish_area, surroundings  # noqa: E402
import track  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# The finish stretch, from the end of the track back: finish 10 before the end, "finishstart"
# 12 before that; the last row stands at least 14 before "finishstart".
FINISH_BEFORE_END = 10
FINISH_STRETCH = 12
CLEAR_BEFORE_FINISH = 14
SKY = [0.99, 0.86, 0.91, 1]
# The runway: a pink band with light borders.
TRACK_WIDTH = 7
TRACK_COLOR = [0.93, 0.74, 0.8, 1]
TRACK_EDGE = [0.98, 0.95, 0.96, 1]


def row_end(r):
    return r["d"] + (1.6 * (r["n"] - 1) if r["kind"] == "hearts" else 0)


def track_points(level):
    """Start straight, the level's bends every 30 units, then a straight finish of 20 to 50 units."""
    last = max(row_end(r) for r in level.rows)
    sway, used = list(level.track), 0
    while True:
        if used > len(sway):
            sway.append(0)
        head = [(0, 0, 0), (0, 0, 12)] + [(x, 0, 12 + 30 * (i + 1)) for i, x in enumerate(sway[:used])]
        end_x, end_z = head[-1][0], head[-1][2]
        for step in range(10, 26):
            pts = head + [(end_x, 0, end_z + step * k) for k in (1, 2, 3)]
            spline = Spline(pts)
            if spline.length - FINISH_BEFORE_END - FINISH_STRETCH - CLEAR_BEFORE_FINISH >= last:
                return pts, spline
        used += 1


def build_level(number, level):
    pts, spline = track_points(level)
    d_finish = spline.length - FINISH_BEFORE_END
    d_start = d_finish - FINISH_STRETCH
    holds = autoplay.plan(level)
    worn = autoplay.worn_at_finish(level)
    if sorted(level.target) != worn or len({SLOT[i] for i in level.target}) != 4:
        raise autoplay.PlanError("level %d: the gates cannot dress her in the target look (she ends in %s)" % (number, worn))

    crowd = []
    roots = [
        obj("Managers", comps=[
            comp("PlayerManager"),
            comp("AnimationManager", _animator="player", walkAnim="walk", spinAnim="spin", victoryAnim="victory", deathAnim="death"),
            comp("TimeManager", slowMotionTimeScale=0.3),
            comp("GameWinPointCalculate", targetSkinies=["target_" + n for n in level.target],
                 textOne="scoreOne", textTwo="scoreTwo", textTree="scoreThree"),
            run_sounds(),
            comp("ScoreVerdict", hearts="player"),
            # The run's overlay makes way for the judges at the finish; the target look's sign
            # belongs to the intro shot.
            comp("RunPhaseShow", target="levelCanvas", finishing=False, dead=False),
            comp("RunPhaseShow", target="targetSign", running=False, finishing=False, dead=False),
        ]),
        obj("Main Camera", id="mainCamera", tag="MainCamera", pos=(-2.6, 2.9, 9.6), comps=[
            comp("Camera", fieldOfView=62, farClip=400, backgroundColor=SKY, minimumAspect=PORTRAIT),
            comp("CameraBrain"),
            comp("FacingTheTarget", target="playerparent", faceTheTarget=True, turn_speed=12, faceX=True, faceY=True, faceZ=True),
        ]),
        obj("Track", id="track", comps=[comp("Spline", points=[{"position": list(p)} for p in pts]),
                                        comp("RibbonRenderer", width=TRACK_WIDTH, color=TRACK_COLOR,
                                             edgeColor=TRACK_EDGE)]),
        obj("StartLine", id="startLine", pos=spline.evaluate(0), kids=[
            shape("Line", "plane", (1, 1, 1, 1), (0, 0.015, 0.6), (0.7, 1, 0.025)),
            shape("Line2", "plane", (1, 0.82, 0.25, 1), (0, 0.015, 0.95), (0.7, 1, 0.012)),
        ]),
    ]
    roots += player_rig(level, {"crowd": crowd})
    roots.append(mannequin_cart(spline.evaluate(0), level.target))
    roots.append(lost_items())

    serial = 0
    for r in level.rows:
        serial += 1
        if r["kind"] == "gates":
            for (x, w), item in zip(track.lanes(len(r["items"])), r["items"]):
                roots.append(track.gate(spline, r["d"], x, w, item, serial))
                serial += 1
        elif r["kind"] == "saw":
            roots.append(track.saw(spline, r["d"], r["x"], serial))
        elif r["kind"] == "wall":
            a, b = autoplay._wall_span(r["side"])
            roots.append(track.wall(spline, r["d"], a, b, serial))
        elif r["kind"] == "mover":
            roots += track.moving_saw(spline, r["d"], r["x1"], r["x2"], r["leg"], serial)
        elif r["kind"] == "hearts":
            roots.append(obj("Hearts%d" % serial, kids=[track.heart(spline, r["d"] + 1.6 * i, r["x"], serial * 10 + i)
                                                      for i in range(r["n"])]))
        else:
            raise autoplay.PlanError("unknown row kind " + r["kind"])

    roots += finish_area(spline, d_start, d_finish, (level.speed + 1) / 2)
    roots += surroundings(spline, number, d_finish, crowd)
    roots.append(level_canvas(number, level.name))
    roots.append(hit_flash_canvas())
    roots.append(progress_route())
    # Heart rows are grouped under one root each, so their ids need no serial beyond the name.
    return roots, autoplay.script(level, number, holds, d_start - 0.5 - 0.25, d_finish - 0.2 - 0.25), {
        "length": round(spline.length, 1), "hearts": autoplay.hearts_collected(level, holds),
        "gates": sum(1 for r in level.rows if r["kind"] == "gates")}


def plural(n, word):
    return "%d %s%s" % (n, word, "" if n == 1 else "s")


def main(argv):
    parser = argparse.ArgumentParser(
        description="Writes the game's scenes, build list and autoplay scripts from levels.py.")
    parser.add_argument("--out", default=ASSETS, help="folder to write into (default: the game's assets/)")
    out = parser.parse_args(argv).out
    os.makedirs(os.path.join(out, "autoplay"), exist_ok=True)
    write_scene(os.path.join(out, "start.json"), start_scene())
    scenes = ["start.json"]
    for n, level in enumerate(LEVELS, start=1):
        roots, play, info = build_level(n, level)
        name = "level%d.json" % n
        write_scene(os.path.join(out, name), roots)
        with open(os.path.join(out, "autoplay", "level%d.txt" % n), "w") as f:
            f.write(play)
        scenes.append(name)
        print("level %d %-14s length %5.1f  %d gate rows  autoplay picks up %s" %
              (n, level.name, info["length"], info["gates"], plural(info["hearts"], "heart")))
        for warning in autoplay.warnings(level):
            print("levelgen: warning: level %d %s: %s" % (n, level.name, warning), file=sys.stderr)
    with open(os.path.join(out, "autoplay", "level1-death.txt"), "w") as f:
        f.write(autoplay.death_script(LEVELS[0]))
    with open(os.path.join(out, "autoplay", "level1.txt")) as proof, \
            open(os.path.join(out, "autoplay", "level1-hit.txt"), "w") as f:
        f.write(autoplay.hit_script(LEVELS[0], proof.read()))
    write_json(os.path.join(out, "build.json"), {"scenes": scenes})


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except autoplay.PlanError as e:
        sys.exit("levelgen: " + str(e))
