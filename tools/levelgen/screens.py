"""Overlays: the level panels that LevelSystem carries from level to level (built into the start
scene, where it is created once and survives every load), the start scene itself, and each
level's own canvas (heart counter, progress bar) that death and the finish hide."""
from scene import obj, comp, ui, image, text, shape
from sounds import button_sound, switches

REFERENCE = [1080, 1920]
# Cameras keep the width they show on a 9:16 screen on taller phones (Camera.minimumAspect).
PORTRAIT = REFERENCE[0] / REFERENCE[1]
PINK, HOT, WHITE, INK = (1, 0.6, 0.8, 1), (1, 0.3, 0.6, 1), (1, 1, 1, 1), (0.35, 0.2, 0.35, 1)
# Text on white panels keeps a contrast of 4.5:1 or more: deep pink rather than hot pink.
DEEP, GREEN, PLUM = (0.78, 0.1, 0.4, 1), (0.1, 0.48, 0.27, 1), (0.45, 0.25, 0.6, 1)

# Screen pixels (1080 x 1920, origin bottom left) of the two panel buttons.
NEXT_BUTTON = (540, 300)
RETURN_BUTTON = (540, 810)


def canvas(sort_order=0):
    return comp("Canvas", referenceResolution=REFERENCE, matchWidthOrHeight=0.5, sortOrder=sort_order)


def _button(name, label, pos, operation, color, component="LevelSystem"):
    player, bind = button_sound()
    return ui(name, id=name, pos=pos, size=(560, 150), comps=[
        image(color, "button"),
        comp("Button", onClick=[bind(name), {"target": "levelSystem", "component": component, "operation": operation}]),
        player,
    ], kids=[ui("Label", size=(560, 150), comps=[text(label, 64, WHITE)])])


def level_panels():
    """LevelSystem on a root of its own, with its own canvas and the four panels by index."""
    full = (1080, 1920)
    ret = ui("ReturnPanel", size=full, active=False, kids=[
        ui("Dim", size=(3000, 3000), comps=[image((0.2, 0.05, 0.15, 0.45), "rect")]),
        ui("Card", pos=(0, 0), size=(820, 600), comps=[image(WHITE, "panel")], kids=[
            ui("Title", pos=(0, 160), size=(800, 140), comps=[text("OOPS!", 120, DEEP)]),
            ui("Sub", pos=(0, 50), size=(800, 80), comps=[text("The saw ruined the look", 44, INK)]),
            _button("ReturnButton", "TRY AGAIN", (0, -150), "ReturnBtnClick", DEEP),
        ]),
        # Below the card: the run is over here, so a press on a switch starts nothing.
        ui("Switches", pos=(0, -420), size=(820, 120), kids=switches("return", 0, WHITE, INK)),
    ])
    # The win card: a verdict that follows the score, one to three stars, the four items of the
    # target look marked matched or missed (ScoreVerdict writes them), then NEXT LEVEL. It
    # sits below the judges' board, which the finish camera keeps in the upper half.
    stars = ui("Stars", pos=(0, 125), size=(330, 90), kids=[
        ui("Star%d" % i, pos=(x, 0), size=(90, 86), comps=[image((0.86, 0.8, 0.86, 1), "star", raycast=False)])
        for i, x in enumerate((-110, 0, 110))])
    slots = ui("Slots", pos=(0, -62), size=(860, 70), kids=[
        ui("Slot%d" % i, pos=(x, 0), size=(196, 64), comps=[image((0.94, 0.92, 0.95, 1), "panel", raycast=False)],
           kids=[ui("Label", size=(196, 64), comps=[text("", 30, INK)])])
        for i, x in enumerate((-309, -103, 103, 309))])
    nxt = ui("NextLevelPanel", size=full, active=False, kids=[
        ui("Card", pos=(0, -460), size=(900, 640), comps=[image((1, 1, 1, 0.96), "panel")], kids=[
            ui("Title", pos=(0, 248), size=(880, 120), comps=[text("FABULOUS!", 104, DEEP)]),
            ui("Sub", pos=(0, 36), size=(880, 60), comps=[text("The judges have scored your look", 38, INK)]),
            _button("NextButton", "NEXT LEVEL", (0, -200), "NextBtnClick", GREEN),
            stars, slots,
        ]),
        ui("Switches", pos=(0, -885), size=(820, 120), kids=switches("next", 0, WHITE, INK)),
    ])
    level = ui("LevelPanel", pos=(0, 430), size=(900, 260), active=False, kids=[
        ui("Body", size=(900, 260), scale=(0.74, 0.91, 1), kids=[
            ui("Frame", size=(760, 220), comps=[image((1, 1, 1, 0.92), "panel")], kids=[
                ui("Label", pos=(0, 25), size=(760, 150), comps=[text("LEVEL 1", 120, DEEP)]),
                # The level's best stars and the hearts kept over all levels (ScoreVerdict).
                ui("Stars", pos=(-150, -70), size=(220, 60), kids=[
                    ui("Star%d" % i, pos=(x, 0), size=(60, 58), comps=[image((0.86, 0.8, 0.86, 1), "star", raycast=False)])
                    for i, x in enumerate((-70, 0, 70))]),
                # "total" before the heart: the run's own count sits in the top corner, also at 0.
                ui("Hearts", pos=(180, -70), size=(220, 60), kids=[
                    ui("Count", pos=(40, 0), size=(160, 60), comps=[text("0", 50, DEEP, align="left")]),
                    ui("Icon", pos=(-60, 0), size=(60, 54), comps=[image((1, 0.25, 0.5, 1), "heart", raycast=False)]),
                    ui("Caption", pos=(-165, 0), size=(120, 60), comps=[text("total", 36, INK, align="right")])]),
            ]),
        ]),
    ])
    tap = ui("TapToStartPanel", size=full, active=False, kids=[
        ui("Pill", pos=(0, -380), size=(780, 170), comps=[image((1, 0.3, 0.6, 0.9), "panel")], kids=[
            ui("Prompt", size=(780, 170), comps=[text("TAP TO START", 92, WHITE)])]),
        ui("Hint", pos=(0, -500), size=(1000, 70), comps=[image((1, 1, 1, 0.8), "panel"), text("Hold and drag to steer - match the TARGET LOOK", 38, INK)]),
        ui("Track", pos=(0, -700), size=(620, 18), comps=[image((1, 1, 1, 0.7), "bar")]),
        ui("Hand", pos=(-250, -760), size=(170, 200), comps=[image((1, 0.86, 0.74, 1), "hand", raycast=False),
                                                              comp("UIHandController", ease="InOutSine")]),
    ])
    player, bind = button_sound()
    pause_button = ui("PauseButton", id="pauseButton", anchor=(1, 1), pos=(-110, -130), size=(130, 130), active=False, comps=[
        image((1, 1, 1, 0.9), "circle"),
        comp("Button", onClick=[bind("pauseButton"), {"target": "levelSystem", "component": "PauseMenu", "operation": "Pause"}]),
        player], kids=[
        ui("BarL", pos=(-18, 0), size=(20, 56), comps=[image(DEEP, "rect", raycast=False)]),
        ui("BarR", pos=(18, 0), size=(20, 56), comps=[image(DEEP, "rect", raycast=False)])])
    menu = ui("PauseMenu", id="pauseMenu", size=full, active=False, kids=[
        ui("Dim", size=(3000, 3000), comps=[image((0.2, 0.05, 0.15, 0.55), "rect")]),
        ui("Card", size=(820, 760), comps=[image(WHITE, "panel")], kids=[
            ui("Title", pos=(0, 260), size=(800, 130), comps=[text("PAUSED", 110, DEEP)]),
            _button("ResumeButton", "RESUME", (0, 90), "Resume", GREEN, "PauseMenu"),
            _button("RestartButton", "RESTART", (0, -70), "Restart", DEEP, "PauseMenu"),
            ui("Switches", pos=(0, -230), size=(820, 120), kids=switches("pause", 0, WHITE, PLUM)),
        ]),
    ])
    return obj("LevelSystem", id="levelSystem", comps=[
        canvas(10), comp("LevelSystem"), comp("SoundSettings"),
        comp("PauseMenu", menu="pauseMenu"),
        comp("RunPhaseShow", target="pauseButton", beforeTap=False, running=True, finishing=False, dead=False),
    ], kids=[ret, nxt, level, tap, pause_button, menu])


def start_scene():
    """Build index 0: the title for 2.2 s, then startGame loads the stored level."""
    from outfit import FORM, body_parts, item_object
    look = ["c1Dress", "c1Hair", "c1Shose", "c1Skirt"]
    model = obj("Model", pos=(0, 0.25, 0), rot=(0, 200, 0), scale=(1.5, 1.5, 1.5), kids=body_parts(FORM, face=False) +
                [item_object(n, holder_item=False, id_prefix="title_") for n in look])
    return [
        level_panels(),
        obj("StartGame", comps=[comp("startGame")]),
        obj("Main Camera", tag="MainCamera", pos=(0, 2.2, -5.2), rot=(6, 0, 0),
            comps=[comp("Camera", fieldOfView=60, backgroundColor=[0.99, 0.84, 0.9, 1], minimumAspect=PORTRAIT)]),
        shape("Floor", "plane", (0.95, 0.9, 0.97, 1), (0, 0, 0), (4, 1, 4)),
        shape("Podium", "cylinder", (1, 0.82, 0.25, 1), (0, 0.12, 0), (2.4, 0.24, 2.4)),
        shape("PodiumTop", "cylinder", (1, 0.96, 0.98, 1), (0, 0.25, 0), (2.1, 0.03, 2.1)),
        model,
        shape("Curtain", "quad", (0.95, 0.4, 0.65, 1), (0, 3, 4), (12, 6, 1)),
        obj("Title", comps=[canvas(0)], kids=[
            ui("Runway", anchor=(0.5, 1), pos=(0, -230), size=(1000, 200), comps=[text("RUNWAY", 190, HOT)]),
            ui("Runner", anchor=(0.5, 1), pos=(0, -410), size=(1000, 200), comps=[text("RUNNER", 150, (0.55, 0.25, 0.85, 1))]),
            ui("Tagline", anchor=(0.5, 0), pos=(0, 260), size=(1000, 80),
               comps=[image((1, 1, 1, 0.85), "panel"), text("dress to impress", 56, INK)]),
        ]),
    ]


def level_canvas(level_number, title):
    """The level's own overlay: heart counter (where picked-up hearts fly), the icon template,
    and a progress bar whose marker a distance-driven route moves from start to finish."""
    bar_y = -270
    points = [ui("ProgressP%d" % i, id="progressP%d" % i, anchor=(0.5, 1), pos=(x, bar_y), size=(10, 10))
              for i, x in enumerate((-330, -110, 110, 330))]
    return obj("LevelCanvas", id="levelCanvas", comps=[canvas(0)], kids=[
        ui("HeartIcon", id="heartIcon", anchor=(0, 1), pos=(110, -130), size=(120, 110), comps=[image((1, 0.25, 0.5, 1), "heart", raycast=False)]),
        ui("HeartCount", id="heartCount", anchor=(0, 1), pos=(300, -130), size=(220, 110),
           comps=[text("0", 88, HOT, align="left")]),
        ui("HeartTemplate", id="heartTemplate", pos=(0, -3000), size=(110, 100), comps=[image((1, 0.25, 0.5, 1), "heart", raycast=False)]),
        ui("ProgressBar", anchor=(0.5, 1), pos=(0, bar_y), size=(700, 26), comps=[image((1, 1, 1, 0.85), "panel", raycast=False)]),
        ui("ProgressEnd", anchor=(0.5, 1), pos=(360, bar_y), size=(60, 60), comps=[image((1, 0.82, 0.25, 1), "star", raycast=False)]),
        ui("ProgressMarker", id="progressMarker", anchor=(0.5, 1), pos=(-330, bar_y), size=(56, 56),
           comps=[image(HOT, "circle", raycast=False)]),
        # On a soft plate: once running, the name sits over the far gates and the stage.
        ui("LevelNamePlate", anchor=(0.5, 1), pos=(0, -345), size=(len(title) * 26 + 70, 64),
           comps=[image((1, 1, 1, 0.8), "panel", raycast=False)]),
        ui("LevelName", anchor=(0.5, 1), pos=(0, -345), size=(900, 60), comps=[text(title, 44, (0.45, 0.2, 0.45, 1))]),
    ] + points)


def hit_flash_canvas():
    """A hit tints the screen for a moment (HitFeedback fades it out); on a canvas of its own,
    since a fatal hit hides the level's canvas at once."""
    return obj("HitFlashCanvas", comps=[canvas(5)], kids=[
        ui("HitFlash", id="hitFlash", size=(3000, 3000), comps=[image((0.95, 0.1, 0.25, 0), "rect", raycast=False)])])


def progress_route():
    """Moves the progress marker along the bar by the share of the track travelled."""
    return obj("Progress", id="progress", comps=[
        comp("DistanceBasedOperation", objectA="startLine", objectB="playerparent", takeDistanceX=True, takeDistanceZ=True,
             minDistanceForEffect=0, findOperationDistance=True, operationEndTarget="finishMark", delayCatchSpeed=100),
        comp("BezierRoute", controlPoints=["progressP%d" % i for i in range(4)], useDolly=True, reference="progress",
             Subject="progressMarker"),
    ])
