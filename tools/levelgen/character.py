"""The player rig (spline-followed parent, the player object with every run component, the
outfit holder, the camera dolly points) and the target mannequin on its cart."""
from outfit import GATE_ITEMS, DEFAULT_ITEMS, SKIN, FORM, body_parts, item_object, item_parts
from scene import obj, comp, shape, box
from sounds import contact_sounds

# Steering: the finger's sideways drag moves the player's local x within these limits; a drag
# over nine tenths of the screen width spans them (LocalOffsetManipulator computes 0.06 units
# per 1 % of the width, cut to hundredths, so 1 pixel of a 1080-pixel screen is 1/180 unit).
LIMIT = 2.8
PLAYER_HALF_WIDTH = 0.4
PLAYER_HALF_DEPTH = 0.25

# Camera dolly (player-parent space): the intro shot before the first steps (her and the target
# look side by side, from the front), the run shot after. The swing goes round her right, away
# from the cart on her left, at a steady distance, so she stays whole in the picture throughout.
DOLLY_CAM = [(-2.3, 2.3, 10.4), (9.0, 3.0, 10.0), (9.5, 4.8, -7.4), (0.0, 5.4, -7.2)]
DOLLY_LOOK = [(-2.3, 1.15, 0.6), (-0.5, 1.0, 0.6), (0.0, 0.9, 1.5), (0.0, 0.8, 2.6)]
DOLLY_DISTANCE = 7.0  # the swing from intro to run shot starts within this much travel
# The swing's pace: the dolly's delayed share moves this many percent per fixed step at most,
# so the swing takes 100 / (DOLLY_CATCH * 50) s whatever the level's speed (about 1.7 s), and
# the view turns no faster than about 180 degrees a second.
DOLLY_CATCH = 1.2
CAMERA_PAN = 0.5      # share of her sideways move the run camera follows
DEATH_CAM = (3.8, 3.4, 2.0)  # player-parent space: above and to her right, so her fall is seen beside what hit her
DEATH_LOOK = (0.0, 0.3, 0.9)

CLIPS = [
    {"name": "victory", "whileBool": "victory", "duration": 3.1416, "loop": True, "pose": "bounce"},
    {"name": "death", "whileBool": "death", "duration": 1.0, "pose": "fall"},
    {"name": "spin", "whileBool": "spin", "duration": 0.6, "pose": "turn",
     "events": [{"time": 0.6, "operation": "SpinClosed"}]},
    {"name": "walk", "whileBool": "walk", "duration": 1.0, "loop": True, "pose": "sway"},
    {"name": "run", "whileBool": "run", "duration": 1.0, "loop": True, "pose": "sway"},
    {"name": "idle", "duration": 2.0, "loop": True},
]


def _guide(name, pos, color=(1, 0.9, 0.2, 1)):
    """A point that designers see in the editor and players never do."""
    return shape(name, "sphere", color, pos, (0.25, 0.25, 0.25), extra=[comp("makeDisappear")]) | {"id": name}


def outfit_holder():
    kids = [obj("Body", kids=body_parts(SKIN))]
    kids += [item_object(n) for n in GATE_ITEMS]
    kids += [item_object(n) for n in DEFAULT_ITEMS]
    return obj("Outfit", kids=kids)

def player_rig(level, refs):
    """refs: ids of the level objects the player's components point at."""
    player = obj("Player", id="player", tag="Player", comps=[
        comp("PlayerStateControl", _follower="playerparent", _manipulator="player", moveSpeed=level.speed,
             _bezierFollow="finishRoute", cmCam="runCam", cmBrain="mainCamera",
             _animators=["player"] + refs["crowd"], canvas="levelCanvas", _mimicPosition="finishP0",
             _facingTheTarget="mainCamera", playerparent="playerparent", playerLook="playerLook"),
        comp("LocalOffsetManipulator", worldAxis="x", basePixelPercent=1, useWorldLimit=True,
             makeScreenMaxEqualsToLimits=True, limitMinMax=[-LIMIT, LIMIT]),
        box((PLAYER_HALF_WIDTH * 2, 1.7, PLAYER_HALF_DEPTH * 2), (0, 0.85, 0)),
        comp("PlayerDressController", dress="baseDress", hair="baseHair", shose="baseShose", skirt="baseSkirt",
             firstDress="baseDress", firstHair="baseHair", firstShose="baseShose", firstSkirt="baseSkirt",
             gateEffect="gateEffect"),
        comp("ObstacleController", targetPos="heartIcon", canvas="levelCanvas", cam="mainCamera",
             imageCreate="heartTemplate", _ease="InOutSine", heartCount=0, _counterLabel="heartCount"),
        comp("Animator", bools=["walk", "spin", "victory", "death", "run"], floats=["speed"], clips=CLIPS),
        comp("PlayerEvents", _animator="player"),
        comp("HitFeedback", flash="hitFlash", shake="shakeLook", lostItems="lostItems", deathCamera="deathCam"),
    ] + contact_sounds(), kids=[
        outfit_holder(),
        obj("GateEffect", id="gateEffect", pos=(0, 1.1, 0),
            comps=[comp("ParticleEffect", color=[1, 0.85, 0.3, 1], count=28, duration=0.8, size=0.18)]),
    ])
    # The run camera pans with the finger at half her sideways move (same drag, half the
    # limits), so she stays in view at the runway's edges on narrow phone screens.
    pan = obj("CamPan", id="camPan", comps=[
        comp("oneAxisManipulator", effectLocal=True, worldAxis="x", onlyMoverElseExtraFactor=True, basePixelPercent=1,
             useWorldLimit=True, makeScreenMaxEqualsToLimits=True, limitMinMax=[-LIMIT * CAMERA_PAN, LIMIT * CAMERA_PAN]),
    ], kids=[
        obj("CamLook", id="camLook", pos=DOLLY_LOOK[0], kids=[obj("ShakeLook", id="shakeLook")]),
        obj("RunCam", id="runCam", pos=DOLLY_CAM[0],
            comps=[comp("VirtualCamera", priority=10, lookAt="shakeLook", followOffset=[0, 0, 0], damping=0)])])
    # At a death this camera takes over, up and to her side, so she is seen falling rather
    # than hidden behind what hit her.
    death_cam = obj("DeathCam", id="deathCam", pos=DEATH_CAM, active=False,
                    comps=[comp("VirtualCamera", priority=20, lookAt="deathLook", followOffset=[0, 0, 0], damping=0.6)])
    kids = [player, pan, death_cam, obj("DeathLook", id="deathLook", pos=DEATH_LOOK)]
    kids += [_guide("dollyCam%d" % i, p, (0.3, 0.8, 1, 1)) for i, p in enumerate(DOLLY_CAM)]
    kids += [_guide("dollyLook%d" % i, p, (0.3, 1, 0.6, 1)) for i, p in enumerate(DOLLY_LOOK)]
    parent = obj("PlayerParent", id="playerparent",
                 comps=[comp("SplineFollower", spline="track", followSpeed=0, faceDirection=True)], kids=kids)
    dolly = obj("CameraDolly", id="cameraDolly", comps=[
        comp("DistanceBasedOperation", objectA="startLine", objectB="playerparent", takeDistanceX=True,
             takeDistanceZ=True, minDistanceForEffect=0.4, effectHappenInDistance=DOLLY_DISTANCE,
             delayCatchSpeed=DOLLY_CATCH)], kids=[
        obj("CamRoute", comps=[comp("BezierRoute", controlPoints=["dollyCam%d" % i for i in range(4)], useDolly=True,
                                    reference="cameraDolly", Subject="runCam", getDelayed=True, localExecution=True)]),
        obj("LookRoute", comps=[comp("BezierRoute", controlPoints=["dollyLook%d" % i for i in range(4)], useDolly=True,
                                     reference="cameraDolly", Subject="camLook", getDelayed=True, localExecution=True)]),
    ])
    return [parent, dolly]


CART_OFFSET = (-3.95, 0.0, 1.2)  # world offset of the target cart from the player parent
SIGN_PINK = (1.0, 0.3, 0.62, 1)


def mannequin_cart(start, target):
    """The level's target look on a mannequin riding a cart beside the runway: it keeps pace with
    the player (a tracker, smoothed), so it is in the intro shot and beside her at the finish."""
    x, y, z = start[0] + CART_OFFSET[0], start[1], start[2] + CART_OFFSET[2]
    deck = (1.0, 0.55, 0.78, 1)
    wheels = [shape("Wheel%d" % i, "cylinder", (0.25, 0.22, 0.3, 1), (sx * 0.62, 0.2, sz * 0.55), (0.4, 0.12, 0.4), (0, 0, 90))
              for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    figure = obj("Mannequin", pos=(0, 0.5, 0), kids=body_parts(FORM, face=False) +
                 [item_object(n, holder_item=False, id_prefix="target_") for n in target])
    return obj("TargetCart", id="targetCart", pos=(x, y, z), comps=[
        comp("defaultTracker5", objectB="playerparent", trackY=False, useTransformPos=False, useLerp=True, trackSpeed=400),
    ], kids=wheels + [
        shape("Deck", "cube", deck, (0, 0.38, 0), (1.5, 0.22, 1.3)),
        shape("Trim", "cube", (1, 0.84, 0.3, 1), (0, 0.5, 0), (1.56, 0.05, 1.36)),
        shape("Stand", "cylinder", (1, 0.84, 0.3, 1), (0, 0.52, 0), (0.5, 0.04, 0.5)),
        figure,
        # White on a pink pill, shown only in the intro shot (a RunPhaseShow on the managers). The
        # intro camera sees its unlit side, so the pink is the brightest the text stays readable on.
        obj("Sign", id="targetSign", pos=(0, 2.6, 0), kids=[
            shape("Board", "cube", SIGN_PINK, (0, 0.0, -0.06), (1.66, 0.44, 0.04)),
            shape("EndL", "cylinder", SIGN_PINK, (-0.83, 0.0, -0.06), (0.44, 0.04, 0.44), (90, 0, 0)),
            shape("EndR", "cylinder", SIGN_PINK, (0.83, 0.0, -0.06), (0.44, 0.04, 0.44), (90, 0, 0)),
            obj("Label", pos=(0, -0.02, 0), comps=[comp("TextMesh", text="TARGET LOOK", fontSize=0.3, color=[1, 1, 1, 1])])]),
    ])


def lost_items():
    """Stand-ins of the gate items, hidden until a hit takes the real one off: HitFeedback
    throws the copy off her while the real item hides itself."""
    return obj("LostItems", id="lostItems", kids=[
        obj(n, id="lost_" + n, active=False, kids=item_parts(n)) for n in GATE_ITEMS])
