"""Track objects placed along the spline: outfit gates, saws, walls, moving saws, hearts, the
finish area and the runway's surroundings. Rows are given as a distance along the track and
sideways offsets from its centre line (+x to the player's right)."""
import random

from outfit import SET_COLOR, SLOT, replica
from scene import obj, comp, shape, box, mesh

STEEL, HUB, SLOT_RED = (0.82, 0.85, 0.9, 1), (0.35, 0.35, 0.42, 1), (0.75, 0.1, 0.2, 1)
GOLD = (1.0, 0.82, 0.25, 1)

# Collider extents that the autoplay's planner keeps clear of (half sizes across the track).
SAW_HALF = (0.58, 0.15)      # (across, along): the blade faces the runner
WALL_HALF_DEPTH = 0.3
GATE_HALF_DEPTH = 0.2
HEART_HALF = 0.35
PAIR_LANES = ((-1.55, 2.2), (1.55, 2.2))              # (centre, width)
TRIPLE_LANES = ((-2.1, 1.7), (0.0, 1.7), (2.1, 1.7))
WALL_SIDES = {"left": (-3.5, -0.3), "right": (0.3, 3.5), "middle": (-1.35, 1.35)}


def lanes(count):
    return PAIR_LANES if count == 2 else TRIPLE_LANES


def placed(spline, d, x, name, **kw):
    p, _, _, yaw = spline.frame(d)
    pos = spline.place(d, x)
    return obj(name, pos=pos, rot=(0, yaw, 0), **kw)


# ---- outfit gates ----

REPLICA_SIZE = {"dress": 0.95, "hair": 0.75, "skirt": 0.95, "shose": 0.75}


def gate(spline, d, x, width, item, serial):
    color = SET_COLOR[item[:2]]
    glass = (color[0], color[1], color[2], 0.28)
    half = width / 2
    frame = obj("Frame", kids=[
        shape("PostL", "cylinder", color, (-half, 1.3, 0), (0.16, 2.6, 0.16)),
        shape("PostR", "cylinder", color, (half, 1.3, 0), (0.16, 2.6, 0.16)),
        shape("Top", "cube", color, (0, 2.62, 0), (width + 0.2, 0.22, 0.22)),
        shape("Gem", "sphere", GOLD, (0, 2.62, -0.12), (0.22, 0.22, 0.08)),
        shape("BaseL", "cylinder", GOLD, (-half, 0.04, 0), (0.32, 0.08, 0.32)),
        shape("BaseR", "cylinder", GOLD, (half, 0.04, 0), (0.32, 0.08, 0.32)),
    ])
    display = obj("Display", kids=[
        shape("Curtain", "cube", glass, (0, 1.25, 0.02), (width - 0.2, 2.4, 0.03)),
        replica(item, 1.35, REPLICA_SIZE[SLOT[item]]),
    ])
    # Vanishes once she is past, before the run camera behind her sees its bar come down over her.
    return placed(spline, d, x, "Gate%d_%s" % (serial, item), tag="gate", comps=[
        comp("GateState", type=item, sawType=SLOT[item]),
        box((width, 2.4, GATE_HALF_DEPTH * 2), (0, 1.2, 0)),
        comp("PassedVanish", runner="player"),
    ], kids=[frame, display])


# ---- saws and walls ----

def blade():
    """Child 0 of a saw: the pivot SawRotate spins about its own x axis, turned to point along
    the track so the blade faces the runner."""
    teeth = [shape("Tooth%d" % i, "cube", STEEL, (0, 0.6 * _cos(i), 0.6 * _sin(i)), (0.06, 0.16, 0.16), (i * 45, 0, 0))
             for i in range(8)]
    return obj("Blade", pos=(0, 0.45, 0), rot=(0, 90, 0), kids=[
        shape("Disc", "cylinder", STEEL, rot=(0, 0, 90), scale=(1.15, 0.06, 1.15)),
        shape("Hub", "cylinder", HUB, rot=(0, 0, 90), scale=(0.35, 0.1, 0.35)),
    ] + teeth)


def _cos(i):
    return [1, 0.7071, 0, -0.7071, -1, -0.7071, 0, 0.7071][i % 8]


def _sin(i):
    return [0, 0.7071, 1, 0.7071, 0, -0.7071, -1, -0.7071][i % 8]


def saw_components(moving=None):
    sawrotate = comp("SawRotate", run=False) if moving is None else moving
    return [comp("SawTypeCont", obstacleype="saw"),
            box((SAW_HALF[0] * 2, 1.2, SAW_HALF[1] * 2), (0, 0.45, 0)), sawrotate]


def saw(spline, d, x, serial):
    return placed(spline, d, x, "Saw%d" % serial, tag="saw", comps=saw_components(),
                  kids=[blade(), shape("Slot", "cube", SLOT_RED, (0, 0.02, 0), (1.5, 0.04, 0.4))])


def moving_saw(spline, d, x1, x2, leg, serial):
    """A saw sliding between two points across the track, its rail painted on the floor."""
    ida, idb = "sawPoint%dA" % serial, "sawPoint%dB" % serial
    rail_len = abs(x2 - x1) + 1.0
    rail = placed(spline, d, 0, "Rail%d" % serial, kids=[
        shape("Groove", "plane", SLOT_RED, ((x1 + x2) / 2, 0.02, 0), (rail_len / 10, 1, 0.035)),
        obj("PointA", id=ida, pos=(x1, 0, 0)),
        obj("PointB", id=idb, pos=(x2, 0, 0)),
    ])
    mover = comp("SawRotate", run=True, pointOne=ida, pointTwo=idb, sawMoveSpeed=leg, moveEase="InOutSine")
    saw_obj = placed(spline, d, x1, "MovingSaw%d" % serial, tag="saw", comps=saw_components(mover), kids=[blade()])
    return [rail, saw_obj]


BRICKS = [(1.0, 0.97, 0.98, 1), (1.0, 0.72, 0.84, 1)]


def wall(spline, d, a, b, serial):
    width = b - a
    n = max(2, round(width / 0.55))
    w = width / n
    intact, broken = [], []
    rnd = random.Random(serial)
    for row in range(5):
        shift = (w / 2) if row % 2 else 0
        for i in range(n):
            cx = -width / 2 + w / 2 + i * w + shift
            if cx > width / 2:
                continue
            intact.append(shape("Brick%d_%d" % (row, i), "cube", BRICKS[(row + i) % 2], (cx, 0.15 + row * 0.3, 0),
                                (w * 0.96, 0.27, 0.45)))
    for i in range(2 * n):
        broken.append(shape("Rubble%d" % i, "cube", BRICKS[i % 2],
                            (rnd.uniform(-width / 2, width / 2), 0.12, rnd.uniform(-0.4, 1.6)),
                            (w * 0.9, 0.25, 0.42), (rnd.uniform(-20, 20), rnd.uniform(0, 90), rnd.uniform(-20, 20))))
    return placed(spline, d, (a + b) / 2, "Wall%d" % serial, tag="saw", comps=[
        comp("SawTypeCont", obstacleype="wall"),
        box((width, 1.5, WALL_HALF_DEPTH * 2), (0, 0.75, 0)),
    ], kids=[obj("Intact", kids=intact), obj("Broken", active=False, kids=broken)])


# ---- hearts ----

HEART = (1.0, 0.22, 0.45, 1)


def heart(spline, d, x, serial):
    shape_obj = obj("Shape", pos=(0, 0.95, 0), scale=(1.1, 1.1, 1.1), kids=[
        shape("LobeL", "sphere", HEART, (-0.1, 0.07, 0), (0.27, 0.27, 0.2)),
        shape("LobeR", "sphere", HEART, (0.1, 0.07, 0), (0.27, 0.27, 0.2)),
        shape("Point", "cone", HEART, (0, -0.13, 0), (0.36, 0.32, 0.2), (0, 0, 180)),
    ])
    return placed(spline, d, x, "Heart%d" % serial, tag="heart",
                  comps=[box((HEART_HALF * 2, 1.0, HEART_HALF * 2), (0, 0.9, 0)), comp("HeartPos")], kids=[shape_obj])
