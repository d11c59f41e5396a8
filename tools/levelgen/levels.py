"""The levels, one small table each. Distances are along the track from the start line, sideways
offsets from its centre (+x right, the track is 7 wide and the player keeps within +-2.8).

    speed   the run's follow speed (units per second)
    track   sideways bends of the runway: the centre's x every 30 units (the start and the
            finish stretch are always straight)
    target  the four items of the target look (one per slot: dress, hair, shoes, skirt/shorts)
    rows    what stands on the runway, each at a distance:
            gates(d, a, b[, c])     a pair or triple of outfit gates, left to right; exactly one
                                    of them must give an item of the target look
            saw(d, x)               a spinning saw at x
            wall(d, side)           a wall over "left", "right" or "middle" (or (x0, x1))
            mover(d, x1, x2, leg)   a saw sliding between x1 and x2, leg seconds each way
            hearts(d, x, n)         n hearts in a line from d on, 1.6 apart

Item names: c1Dress c1Hair c1Shose c1Skirt (pink princess), c2Dress c2Hair c2Shorts c2Shose
(sporty), c3Dress c3Hair c3Shose c3Skirt (purple glam)."""
from dataclasses import dataclass, field


@dataclass
class Level:
    name: str
    speed: float
    track: list
    target: list
    rows: list = field(default_factory=list)


def gates(d, *items):
    return {"kind": "gates", "d": d, "items": list(items)}


def saw(d, x=0.0):
    return {"kind": "saw", "d": d, "x": x}


def wall(d, side):
    return {"kind": "wall", "d": d, "side": side}


def mover(d, x1, x2, leg=1.2):
    return {"kind": "mover", "d": d, "x1": x1, "x2": x2, "leg": leg}


def hearts(d, x=0.0, n=5):
    return {"kind": "hearts", "d": d, "x": x, "n": n}


LEVELS = [
    Level("First Steps", speed=7.5, track=[0, 0, 1.5, 0],
          target=["c1Dress", "c1Hair", "c1Shose", "c1Skirt"], rows=[
              hearts(14, 0, 4),
              saw(26, 0),
              gates(38, "c1Dress", "c2Dress"),
              hearts(48, 1.6, 4),
              gates(62, "c3Hair", "c1Hair"),
              saw(76, -1.5),
              gates(88, "c1Skirt", "c2Shorts"),
              hearts(98, -1.6, 4),
              gates(112, "c2Shose", "c1Shose"),
          ]),
    Level("Sporty Spice", speed=8, track=[0, 1, -1, 1.5, 0],
          target=["c2Dress", "c2Hair", "c2Shorts", "c2Shose"], rows=[
              gates(20, "c2Hair", "c3Hair"),
              hearts(30, -1.6, 4),
              saw(42, 1.2),
              gates(54, "c1Dress", "c2Dress"),
              wall(68, "left"),
              gates(82, "c2Shorts", "c3Skirt"),
              hearts(92, 1.6, 5),
              saw(104, -0.8),
              gates(118, "c3Shose", "c2Shose"),
              wall(132, "right"),
          ]),
    Level("Purple Reign", speed=8.5, track=[0, -1.5, 1.5, 0, -1],
          target=["c3Dress", "c3Hair", "c3Shose", "c3Skirt"], rows=[
              gates(20, "c3Dress", "c1Dress", "c2Dress"),
              saw(34, 0),
              hearts(42, 2.0, 4),
              gates(56, "c1Hair", "c2Hair", "c3Hair"),
              mover(70, -2.6, -0.2, 1.3),
              gates(84, "c3Skirt", "c2Shorts"),
              wall(98, "middle"),
              hearts(106, -2.0, 4),
              gates(120, "c2Shose", "c3Shose", "c1Shose"),
              saw(134, 1.6),
          ]),
    Level("Mix and Match", speed=9, track=[0, 2, -1, 1, -2, 0],
          target=["c1Dress", "c2Hair", "c3Shose", "c2Shorts"], rows=[
              gates(20, "c2Dress", "c1Dress"),
              mover(34, 2.6, 0.3, 1.1),
              gates(48, "c2Hair", "c3Hair", "c1Hair"),
              hearts(58, 0, 5),
              wall(72, "left"),
              gates(86, "c3Skirt", "c2Shorts"),
              saw(100, 0.6),
              gates(114, "c1Shose", "c2Shose", "c3Shose"),
              hearts(124, -1.6, 5),
              mover(138, -2.6, -0.3, 1.0),
              wall(150, "right"),
          ]),
    Level("Catwalk Chaos", speed=9.5, track=[0, -2, 2, -1, 1, 0],
          target=["c3Dress", "c1Hair", "c2Shose", "c1Skirt"], rows=[
              gates(20, "c3Dress", "c2Dress", "c1Dress"),
              saw(32, -1.6),
              saw(32, 1.6),
              gates(46, "c1Hair", "c3Hair"),
              wall(60, "middle"),
              hearts(68, 2.0, 4),
              gates(82, "c2Shose", "c1Shose", "c3Shose"),
              mover(96, -2.6, 0.2, 0.9),
              gates(110, "c2Shorts", "c1Skirt", "c3Skirt"),
              wall(124, "left"),
              saw(136, -0.4),
              gates(150, "c3Dress", "c1Dress"),
          ]),
    Level("Glitter Storm", speed=10, track=[0, 1.5, -2, 2, -1.5, 1, 0],
          target=["c2Dress", "c3Hair", "c1Shose", "c3Skirt"], rows=[
              gates(20, "c1Dress", "c2Dress", "c3Dress"),
              mover(34, 2.6, -0.4, 1.0),
              gates(48, "c3Hair", "c2Hair"),
              saw(60, 0),
              hearts(66, -2.0, 4),
              gates(80, "c2Shose", "c1Shose"),
              wall(94, "right"),
              saw(106, -1.8),
              gates(120, "c3Skirt", "c1Skirt", "c2Shorts"),
              mover(134, -2.6, 0.4, 0.9),
              hearts(142, 2.0, 4),
              wall(156, "middle"),
              gates(170, "c2Dress", "c3Dress"),
          ]),
    Level("Diva Dash", speed=10.5, track=[0, -2, 2, -2, 1.5, -1, 0],
          target=["c1Dress", "c3Hair", "c2Shose", "c2Shorts"], rows=[
              gates(20, "c1Dress", "c3Dress"),
              saw(32, 0.2),
              wall(44, "left"),
              gates(58, "c2Hair", "c1Hair", "c3Hair"),
              mover(72, 0.3, 2.6, 0.8),
              saw(72, -2.2),
              gates(86, "c2Shose", "c3Shose"),
              hearts(96, 0, 5),
              wall(110, "middle"),
              gates(124, "c1Skirt", "c3Skirt", "c2Shorts"),
              mover(138, -2.6, -0.2, 0.8),
              saw(150, 1.8),
              gates(164, "c2Dress", "c1Dress", "c3Dress"),
              wall(178, "right"),
          ]),
    Level("Grand Finale", speed=11, track=[0, 2, -2, 2, -2, 1, -1, 0],
          target=["c3Dress", "c2Hair", "c1Shose", "c1Skirt"], rows=[
              gates(20, "c2Dress", "c3Dress", "c1Dress"),
              mover(34, -2.6, 0.2, 0.8),
              saw(46, 1.4),
              gates(58, "c3Hair", "c2Hair"),
              wall(72, "middle"),
              hearts(80, 2.0, 4),
              gates(94, "c1Shose", "c3Shose", "c2Shose"),
              mover(108, 2.6, 0.2, 0.7),
              saw(108, -2.4),
              wall(122, "right"),
              gates(136, "c2Shorts", "c1Skirt"),
              saw(150, -1.0),
              saw(150, 1.6),
              hearts(158, 0.3, 5),
              gates(172, "c3Dress", "c2Dress"),
              mover(186, -2.6, 0.0, 0.7),
              wall(198, "left"),
          ]),
]
