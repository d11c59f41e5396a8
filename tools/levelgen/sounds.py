"""Sound and vibration wiring: which clip (made in code at start, see src/feedback/GameSounds.cpp)
plays on which of the run's events, how long the phone buzzes, and the switches that silence
either. Change a clip name or a pulse here and re-run the generator."""
from scene import comp, ui, text

# The character's contacts: tag, clip, pulse in milliseconds, and the clip a wall adds.
CONTACTS = [
    ("gate", "gate", 25, ""),
    ("saw", "hit", 90, "wall"),
    ("heart", "heart", 0, ""),
    ("finish", "fanfare", 0, ""),
]
BUTTON_CLIP = "button"


def contact_sounds():
    """Components for the object that carries the character's trigger."""
    return [comp("ContactSound", tag=tag, clip=clip, vibrateMs=ms, wallClip=wall) for tag, clip, ms, wall in CONTACTS]


def run_sounds():
    """The tap at the start, the music while running, the death, the perfect-finish buzz."""
    return comp("RunSounds", tapClip="tap", musicClip="music", musicVolume=0.45, deathClip="death",
                perfectVibration=[60, 50, 60, 50, 180])


def button_sound():
    """A SoundPlayer for a button's object and the click binding that plays it (target: its id)."""
    return comp("SoundPlayer", clip=BUTTON_CLIP), lambda target: {"target": target, "component": "SoundPlayer",
                                                                 "operation": "Play"}


def switches(prefix, y, white, ink):
    """The sound and vibration switches, side by side; ids start with prefix."""
    row = []
    for i, (name, vibration, on, off) in enumerate((("Sound", False, "SOUND ON", "SOUND OFF"),
                                                   ("Vibration", True, "BUZZ ON", "BUZZ OFF"))):
        sid = "%s%sSwitch" % (prefix, name)
        label = sid + "Label"
        player, bind = button_sound()
        row.append(ui(name + "Switch", id=sid, pos=(-190 + 380 * i, y), size=(340, 100), comps=[
            comp("Image", color=list(ink), sprite="button"),
            comp("Button", onClick=[bind(sid), {"target": sid, "component": "SoundSwitch", "operation": "Toggle"}]),
            player,
            comp("SoundSwitch", vibration=vibration, label=label, onText=on, offText=off),
        ], kids=[ui("Label", id=label, size=(340, 100), comps=[text(on, 40, white)])]))
    return row
