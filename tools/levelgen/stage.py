"""The finish area (triggers, podium, arch with the judges' scoreboard, the camera's finish
route) and the runway's surroundings (floor, edge lights, crowd stands, spotlights, flowers)."""
import random

from scene import obj, comp, shape, box

GOLD = (1.0, 0.82, 0.25, 1)
PEARL = (1.0, 0.96, 0.98, 1)
HOT = (1.0, 0.32, 0.62, 1)
INK_PINK = (0.62, 0.05, 0.32, 1)  # the judges' title: 4.5:1 or more against the pale sky
# Score cards are dark with white digits: the finish camera sees their shaded side, where a
# light card turns grey and pink digits would not read.
CARD = (0.3, 0.06, 0.2, 1)
# The signs and the judges' digits show from "finishstart": while she runs they would stand
# on the horizon, right under the run's overlay (heart count, progress bar, level name).
SIGN_IDS = ["finishWord", "judgesTitle", "scoreOne", "scoreTwo", "scoreThree", "runwayTitle"]


def finish_signs():
    return obj("FinishSigns", comps=[comp("RunPhaseShow", target=i, beforeTap=False, running=False, dead=False)
                                     for i in SIGN_IDS])
FLOOR = (0.93, 0.9, 0.97, 1)
SKINS = [(1.0, 0.82, 0.7, 1), (0.86, 0.62, 0.45, 1), (0.55, 0.36, 0.25, 1), (0.98, 0.75, 0.6, 1)]
OUTFITS = [(1.0, 0.45, 0.6, 1), (0.35, 0.75, 1.0, 1), (1.0, 0.8, 0.3, 1), (0.6, 0.45, 0.95, 1),
           (0.3, 0.85, 0.6, 1), (1.0, 0.55, 0.3, 1), (0.95, 0.95, 0.98, 1)]

FINISH_LOOK = (-1.9, 1.2, 0.5)            # playerLook, from the finish point (world axes)
FINISH_ROUTE = [(5.0, 3.2, -4.0), (3.0, 2.4, 9.0), (-1.5, 2.0, 11.5)]  # P1..P3 from the finish point
FINISH_ROUTE_LEAD = 0.35  # the camera arrives this long after she reaches the podium


def _at(spline, d, x=0.0, y=0.0):
    return spline.place(d, x, y)


def _yaw(spline, d):
    return spline.frame(d)[3]


def finish_area(spline, d_start, d_finish, walk_speed):
    """walk_speed: her speed between the two triggers, so the camera's flight takes as long as her walk."""
    F = spline.evaluate(d_finish)
    add = lambda off: (F[0] + off[0], F[1] + off[1], F[2] + off[2])
    yaw = _yaw(spline, d_finish)
    cards = []
    for i, (x, label) in enumerate(zip((-1.4, 0.0, 1.4), ("scoreOne", "scoreTwo", "scoreThree"))):
        cards.append(shape("Card%d" % i, "cube", CARD, (x, 0, -0.1), (1.2, 1.15, 0.12)))
        cards.append(obj("Score%d" % i, id=label, pos=(x, -0.05, 0.05),
                         comps=[comp("TextMesh", text="1", fontSize=0.95, color=[1, 1, 1, 1])]))
    roots = [
        obj("FinishStart", id="finishStartTrigger", tag="finishstart", pos=_at(spline, d_start), rot=(0, _yaw(spline, d_start), 0),
            comps=[box((7.2, 3, 0.5), (0, 1.5, 0))],
            kids=[shape("Stripe%d" % i, "plane", GOLD, (0, 0.015, i * 0.5 - 0.5), (0.7, 1, 0.018)) for i in range(3)]),
        obj("Finish", id="finishTrigger", tag="finish", pos=_at(spline, d_finish), rot=(0, yaw, 0),
            comps=[box((7.2, 3, 0.4), (0, 1.5, 0))], kids=[
                shape("Podium", "cylinder", GOLD, (0, 0.04, -0.4), (2.6, 0.08, 2.6)),
                shape("PodiumTop", "cylinder", PEARL, (0, 0.085, -0.4), (2.2, 0.02, 2.2))]),
        # She walks under the arch and stops on the podium in front of it; the bar and the
        # scoreboard stand high, so the camera's route passes beneath them.
        obj("FinishArch", pos=_at(spline, d_finish - 2.5), rot=(0, yaw, 0), kids=[
            shape("PostL", "cylinder", GOLD, (-3.8, 3.0, 0), (0.35, 6.0, 0.35)),
            shape("PostR", "cylinder", GOLD, (3.8, 3.0, 0), (0.35, 6.0, 0.35)),
            # White on a dark plate, which reads lit or shaded, against the sky or the board.
            shape("Plate", "cube", CARD, (0, 5.35, 0.2), (2.8, 0.8, 0.08)),
            obj("Word", id="finishWord", pos=(0, 5.3, 0.3), comps=[comp("TextMesh", text="FINISH", fontSize=0.5, color=[1, 1, 1, 1])]),
            obj("Scoreboard", pos=(0, 6.3, 0), kids=[
                shape("Board", "cube", HOT, (0, 0, -0.25), (4.8, 1.45, 0.3)),
                obj("Title", id="judgesTitle", pos=(0, 1.0, 0), comps=[comp("TextMesh", text="JUDGES", fontSize=0.35, color=list(INK_PINK))]),
            ] + cards),
        ]),
        confetti(_at(spline, d_finish), yaw),
        finish_signs(),
        obj("PlayerLook", id="playerLook", pos=add(FINISH_LOOK)),
        finish_route(add, (d_finish - d_start) / walk_speed + FINISH_ROUTE_LEAD),
        obj("FinishMark", id="finishMark", pos=F),
    ]
    return roots


# Confetti over the podium at a perfect finish: colour and place (from the finish point, her
# axes) of each burst.
CONFETTI = [((1.0, 0.3, 0.6, 1), (-1.3, 2.6, -0.2)), ((1.0, 0.82, 0.25, 1), (0.0, 3.1, -0.6)),
            ((0.3, 0.8, 1.0, 1), (1.3, 2.6, -0.2)), ((0.7, 0.45, 1.0, 1), (0.0, 2.3, 0.4))]


def confetti(at, yaw):
    bursts = [obj("Burst%d" % i, id="confetti%d" % i, pos=pos,
                  comps=[comp("ParticleEffect", color=list(color), count=40, duration=3.0, size=0.2)])
              for i, (color, pos) in enumerate(CONFETTI)]
    return obj("Confetti", pos=at, rot=(0, yaw, 0),
               comps=[comp("PerfectConfetti", bursts=["confetti%d" % i for i in range(len(CONFETTI))])], kids=bursts)


def finish_route(add, seconds):
    """The camera's route once the run camera lets go: from where the camera was (a position copy
    keeps the start point on the camera until "finishstart") around the player to the front."""
    points = [obj("FinishP0", id="finishP0", comps=[
        comp("MeshRenderer", mesh="sphere", color=[1, 0.5, 0.2, 1]), comp("makeDisappear"),
        comp("mimicPosition", referenceObject="mainCamera", subjectObject="finishP0", transitionSpeed=1000,
             useLerpElseMoveTowards=True, copyX=True, copyY=True, copyZ=True)])]
    for i, off in enumerate(FINISH_ROUTE, start=1):
        points.append(obj("FinishP%d" % i, id="finishP%d" % i, pos=add(off),
                          comps=[comp("MeshRenderer", mesh="sphere", color=[1, 0.5, 0.2, 1]), comp("makeDisappear")]))
    return obj("FinishRoute", id="finishRoute", comps=[
        comp("BezierRoute", controlPoints=["finishP%d" % i for i in range(4)]),
        comp("BezierFollow", Subject="mainCamera", Routes=["finishRoute"], EachRouteExecutionTime=seconds),
    ], kids=points)


def _person(name, pos, rnd, animated, crowd_ids):
    comps = None
    if animated:
        comps = [comp("Animator", bools=["run"], clips=[{"name": "run", "whileBool": "run", "duration": 0.45 + rnd.random() * 0.2, "loop": True}])]
        crowd_ids.append(name)
    return obj(name, id=name if animated else None, pos=pos, comps=comps, kids=[
        shape("Body", "capsule", rnd.choice(OUTFITS), (0, 0.55, 0), (0.5, 0.32, 0.42)),
        shape("Head", "sphere", rnd.choice(SKINS), (0, 1.22, 0), (0.36, 0.36, 0.36)),
        shape("Hair", "sphere", rnd.choice([(0.3, 0.2, 0.12, 1), (0.1, 0.08, 0.1, 1), (0.95, 0.8, 0.4, 1), (0.8, 0.3, 0.15, 1)]),
              (0, 1.3, -0.05), (0.38, 0.3, 0.38)),
    ])


def surroundings(spline, seed, d_finish, crowd_ids):
    """Everything beside the runway. Spectators in the last stretch cheer (bob) at the finish."""
    rnd = random.Random(seed)
    length = spline.length
    mid = spline.evaluate(length / 2)
    roots = [shape("Floor", "plane", FLOOR, (mid[0], -0.02, mid[2]), (9, 1, length / 10 + 8))]
    lights = [shape("Light%d%s" % (i, s), "sphere", (1, 0.95, 0.75, 1), _at(spline, d, x, 0.12), (0.2, 0.2, 0.2))
              for i, d in enumerate(range(2, int(length), 5)) for s, x in (("L", -3.75), ("R", 3.75))]
    roots.append(obj("EdgeLights", kids=lights))
    stands = []
    for i, d in enumerate(range(6, int(length) + 4, 11)):
        for side in (-1, 1):
            yaw = _yaw(spline, d) + (90 if side < 0 else -90)
            people = [_person("Fan%d%s%d" % (i, "LR"[side > 0], k), (k * 1.0 - 1.0, 0.5, 0.2), rnd,
                              d > d_finish - 40, crowd_ids) for k in range(3)]
            stands.append(obj("Stand%d%s" % (i, "LR"[side > 0]), pos=_at(spline, d, side * 8.0), rot=(0, yaw, 0), kids=[
                shape("Bench", "cube", (0.98, 0.55, 0.75, 1), (0, 0.25, 0.2), (3.4, 0.5, 1.2)),
                shape("Back", "cube", (0.9, 0.4, 0.65, 1), (0, 0.9, -0.45), (3.4, 1.6, 0.2)),
            ] + people))
    roots.append(obj("Crowd", kids=stands))
    props = []
    for i, d in enumerate(range(14, int(length), 24)):
        for side in (-1, 1):
            props.append(obj("Spot%d%s" % (i, "LR"[side > 0]), pos=_at(spline, d, side * 5.6), kids=[
                shape("Pole", "cylinder", (0.92, 0.92, 0.96, 1), (0, 2.2, 0), (0.14, 4.4, 0.14)),
                shape("Lamp", "sphere", (1, 0.93, 0.55, 1), (0, 4.5, 0), (0.55, 0.45, 0.55)),
                shape("Beam", "cone", (1, 0.95, 0.7, 0.13), (-side * 1.2, 2.2, 0), (2.4, 4.4, 2.4), (0, 0, -side * 15)),
            ]))
    for i, d in enumerate(range(9, int(length), 18)):
        for side in (-1, 1):
            bloom = rnd.choice([(1, 0.45, 0.7, 1), (1, 0.75, 0.3, 1), (0.75, 0.5, 1, 1)])
            props.append(obj("Flowers%d%s" % (i, "LR"[side > 0]), pos=_at(spline, d, side * 4.7), kids=[
                shape("Pot", "cylinder", (1, 1, 1, 1), (0, 0.25, 0), (0.6, 0.5, 0.6)),
                shape("Bush", "sphere", (0.35, 0.75, 0.45, 1), (0, 0.75, 0), (0.9, 0.7, 0.9)),
                shape("Bloom", "sphere", bloom, (0.15, 0.95, 0.1), (0.45, 0.4, 0.45)),
            ]))
    roots.append(obj("Props", kids=props))
    # Backstage: a curtain behind the start line closes the intro shot, which looks back down
    # the runway's far side, instead of an open horizon.
    start = spline.place(0, 0)
    roots.append(obj("StartBackdrop", pos=(start[0], 0, start[2] - 9), kids=[
        shape("Curtain", "quad", (1.0, 0.72, 0.84, 1), (0, 8, 0), (90, 16, 1)),
        shape("Hem", "cube", GOLD, (0, 0.15, 0.1), (90, 0.3, 0.3)),
        shape("Valance", "cube", GOLD, (0, 15.8, 0.1), (90, 0.5, 0.5)),
    ]))
    end = spline.place(d_finish, 0)
    # A deep curtain under white letters, low on it: below the horizon the name stays clear of
    # the arch's signs as the finish camera comes in.
    roots.append(obj("Backdrop", pos=(end[0], 0, end[2] + 17), kids=[
        shape("Curtain", "quad", (0.45, 0.1, 0.32, 1), (0, 4, 0), (22, 8, 1)),
        shape("Frame", "cube", GOLD, (0, 8.1, -0.1), (22.4, 0.4, 0.6)),
        obj("Title", id="runwayTitle", pos=(0, 2.6, -0.4),
            comps=[comp("TextMesh", text="RUNWAY", fontSize=2.2, color=[1, 1, 1, 1])]),
    ]))
    return roots
