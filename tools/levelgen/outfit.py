"""The character and her clothes, built from primitive meshes in the character's own space
(feet at y = 0, facing +z, about 1.7 units tall). One builder per outfit item, shared by the
player's outfit holder, the target mannequin and the item shown on each gate."""
from scene import obj, shape, comp

SKIN = (1.0, 0.8, 0.68, 1)
FORM = (0.9, 0.9, 0.93, 1)  # mannequin and gate dress-form plastic
EYES = (0.18, 0.12, 0.16, 1)
LIPS = (0.9, 0.3, 0.45, 1)

# DressType order: child (v + 1) of the outfit holder is the item of value v.
GATE_ITEMS = ["c1Dress", "c1Hair", "c1Shose", "c1Skirt", "c2Dress", "c2Hair",
              "c2Shorts", "c2Shose", "c3Dress", "c3Hair", "c3Shose", "c3Skirt"]
DEFAULT_ITEMS = ["baseDress", "baseHair", "baseShose", "baseSkirt"]
SLOT = {"c1Dress": "dress", "c1Hair": "hair", "c1Shose": "shose", "c1Skirt": "skirt",
        "c2Dress": "dress", "c2Hair": "hair", "c2Shorts": "skirt", "c2Shose": "shose",
        "c3Dress": "dress", "c3Hair": "hair", "c3Shose": "shose", "c3Skirt": "skirt",
        "baseDress": "dress", "baseHair": "hair", "baseShose": "shose", "baseSkirt": "skirt"}
# Gate frame colour of each character set.
SET_COLOR = {"c1": (1.0, 0.42, 0.68, 1), "c2": (0.2, 0.68, 0.95, 1), "c3": (0.58, 0.32, 0.88, 1)}
ITEM_TITLE = {"c1Dress": "Pink bodice", "c1Hair": "Blonde tiara", "c1Shose": "Pink heels", "c1Skirt": "Ball skirt",
              "c2Dress": "Sport jersey", "c2Hair": "Ponytail", "c2Shorts": "Blue shorts", "c2Shose": "Sneakers",
              "c3Dress": "Purple top", "c3Hair": "Red waves", "c3Shose": "Black boots", "c3Skirt": "Pencil skirt"}

PINK, HOT, GOLD = (1.0, 0.6, 0.8, 1), (1.0, 0.3, 0.62, 1), (1.0, 0.82, 0.25, 1)
TEAL, BLUE, WHITE, RED = (0.1, 0.75, 0.78, 1), (0.2, 0.4, 0.95, 1), (0.97, 0.97, 0.99, 1), (0.95, 0.2, 0.25, 1)
PURPLE, BLACK, AUBURN = (0.55, 0.22, 0.85, 1), (0.12, 0.1, 0.14, 1), (0.8, 0.25, 0.12, 1)
BLONDE, BROWN, DARK, GREY = (1.0, 0.86, 0.45, 1), (0.45, 0.28, 0.16, 1), (0.1, 0.08, 0.1, 1), (0.62, 0.62, 0.66, 1)


def _pair(name, kind, color, x, y, z, scale, rot=(0, 0, 0)):
    """Left and right parts (feet, sleeves, legs)."""
    return [shape(name + "L", kind, color, (-x, y, z), scale, rot),
            shape(name + "R", kind, color, (x, y, z), (scale[0], scale[1], scale[2]),
                  (rot[0], -rot[1], -rot[2]))]


def _top(color):
    return [shape("Bodice", "cylinder", color, (0, 1.13, 0), (0.32, 0.38, 0.22)),
            shape("Bust", "sphere", color, (0, 1.26, 0.005), (0.33, 0.17, 0.23))]


def item_parts(name):
    """The meshes of one outfit item, in the character's space."""
    if name == "baseDress":
        return _top(WHITE) + [shape("Strap", "cube", (0.85, 0.85, 0.9, 1), (0, 1.02, 0), (0.325, 0.03, 0.225))]
    if name == "baseHair":
        return [shape("Cap", "sphere", BROWN, (0, 1.6, -0.015), (0.26, 0.21, 0.26)),
                shape("Bun", "sphere", BROWN, (0, 1.7, -0.1), (0.12, 0.12, 0.12))]
    if name == "baseShose":
        return _pair("Flat", "cube", GREY, 0.1, 0.03, 0.04, (0.11, 0.05, 0.2))
    if name == "baseSkirt":
        return [shape("Shorts", "cylinder", GREY, (0, 0.89, 0), (0.31, 0.15, 0.21))]
    if name == "c1Dress":
        return _top(PINK) + _pair("Puff", "sphere", PINK, 0.2, 1.3, 0, (0.15, 0.14, 0.15)) + [
            shape("Bow", "sphere", HOT, (0, 1.2, 0.115), (0.1, 0.06, 0.04)),
            shape("Sash", "cylinder", HOT, (0, 0.97, 0), (0.33, 0.04, 0.23))]
    if name == "c1Hair":
        return [shape("Cap", "sphere", BLONDE, (0, 1.6, -0.01), (0.27, 0.22, 0.27)),
                shape("Fall", "capsule", BLONDE, (0, 1.38, -0.1), (0.25, 0.2, 0.1)),
                shape("Band", "cylinder", GOLD, (0, 1.69, 0), (0.2, 0.02, 0.2)),
                shape("Jewel", "cone", GOLD, (0, 1.74, 0.06), (0.05, 0.08, 0.05)),
                shape("JewelL", "cone", GOLD, (-0.06, 1.72, 0.045), (0.04, 0.06, 0.04)),
                shape("JewelR", "cone", GOLD, (0.06, 1.72, 0.045), (0.04, 0.06, 0.04))]
    if name == "c1Shose":
        return (_pair("Heel", "cube", HOT, 0.1, 0.09, 0.05, (0.1, 0.05, 0.18), (-18, 0, 0)) +
                _pair("Spike", "cylinder", HOT, 0.1, 0.05, -0.03, (0.03, 0.1, 0.03)))
    if name == "c1Skirt":
        return [shape("Gown", "cone", PINK, (0, 0.62, 0), (0.78, 0.66, 0.78)),
                shape("Frill", "cylinder", HOT, (0, 0.3, 0), (0.8, 0.03, 0.8)),
                shape("Waist", "cylinder", GOLD, (0, 0.93, 0), (0.32, 0.04, 0.22))]
    if name == "c2Dress":
        return _top(TEAL) + _pair("Sleeve", "cylinder", TEAL, 0.2, 1.26, 0, (0.12, 0.13, 0.12)) + [
            shape("Stripe", "cylinder", WHITE, (0, 1.15, 0), (0.325, 0.05, 0.225)),
            shape("Number", "cube", WHITE, (0, 1.24, 0.115), (0.08, 0.09, 0.01))]
    if name == "c2Hair":
        return [shape("Cap", "sphere", DARK, (0, 1.6, -0.01), (0.265, 0.215, 0.265)),
                shape("Tail", "capsule", DARK, (0, 1.6, -0.21), (0.09, 0.13, 0.09), (55, 0, 0)),
                shape("Scrunchie", "cylinder", RED, (0, 1.66, -0.14), (0.08, 0.04, 0.08), (55, 0, 0))]
    if name == "c2Shorts":
        return [shape("Waist", "cylinder", BLUE, (0, 0.9, 0), (0.33, 0.13, 0.23))] + \
            _pair("Leg", "cylinder", BLUE, 0.09, 0.78, 0, (0.16, 0.16, 0.16)) + \
            _pair("Stripe", "cube", WHITE, 0.165, 0.82, 0, (0.012, 0.2, 0.05))
    if name == "c2Shose":
        return (_pair("Sneaker", "capsule", WHITE, 0.1, 0.065, 0.05, (0.13, 0.11, 0.12), (90, 0, 0)) +
                _pair("Sole", "cube", RED, 0.1, 0.012, 0.05, (0.135, 0.025, 0.25)))
    if name == "c3Dress":
        return _top(PURPLE) + _pair("Glove", "capsule", PURPLE, 0.215, 0.9, 0.02, (0.095, 0.17, 0.095), (0, 0, 6)) + [
            shape("Belt", "cylinder", GOLD, (0, 0.96, 0), (0.33, 0.04, 0.23)),
            shape("Pendant", "sphere", GOLD, (0, 1.3, 0.12), (0.06, 0.06, 0.04))]
    if name == "c3Hair":
        return [shape("Cap", "sphere", AUBURN, (0, 1.6, -0.01), (0.27, 0.22, 0.27)),
                shape("Back", "capsule", AUBURN, (0, 1.36, -0.09), (0.24, 0.23, 0.1))] + \
            _pair("Lock", "capsule", AUBURN, 0.125, 1.42, 0.03, (0.08, 0.17, 0.08))
    if name == "c3Shose":
        return (_pair("Boot", "cylinder", BLACK, 0.1, 0.26, 0, (0.145, 0.42, 0.145)) +
                _pair("Toe", "cube", BLACK, 0.1, 0.035, 0.06, (0.12, 0.07, 0.2)) +
                _pair("Buckle", "cube", GOLD, 0.1, 0.4, 0.07, (0.07, 0.03, 0.01)))
    if name == "c3Skirt":
        return [shape("Pencil", "cylinder", BLACK, (0, 0.71, 0), (0.3, 0.44, 0.21)),
                shape("Hem", "cylinder", GOLD, (0, 0.5, 0), (0.305, 0.02, 0.215))]
    raise ValueError("unknown item " + name)


def body_parts(color, face=True):
    """The figure under the clothes: skin for the character, plastic for a mannequin."""
    parts = [shape("Head", "sphere", color, (0, 1.55, 0), (0.24, 0.26, 0.24)),
             shape("Neck", "cylinder", color, (0, 1.38, 0), (0.08, 0.12, 0.08)),
             shape("Torso", "cylinder", color, (0, 1.12, 0), (0.29, 0.4, 0.19)),
             shape("Hips", "sphere", color, (0, 0.9, 0), (0.3, 0.18, 0.2))]
    parts += _pair("Arm", "capsule", color, 0.2, 1.04, 0, (0.085, 0.29, 0.085), (0, 0, 6))
    parts += _pair("Leg", "capsule", color, 0.09, 0.47, 0, (0.125, 0.4, 0.125))
    if face:
        parts += _pair("Eye", "sphere", EYES, 0.048, 1.57, 0.108, (0.04, 0.045, 0.02))
        parts.append(shape("Lips", "sphere", LIPS, (0, 1.485, 0.11), (0.06, 0.022, 0.02)))
    return parts


# Dress-form pieces shown under an item on its gate, by slot.
def _form(slot):
    if slot == "dress":
        return [shape("Form", "cylinder", FORM, (0, 1.12, 0), (0.28, 0.4, 0.18))]
    if slot == "hair":
        return [shape("Form", "sphere", FORM, (0, 1.55, 0), (0.235, 0.25, 0.235))]
    if slot == "skirt":
        return [shape("Form", "sphere", FORM, (0, 0.9, 0), (0.29, 0.17, 0.19))]
    return _pair("Form", "capsule", FORM, 0.1, 0.2, 0, (0.1, 0.13, 0.1))


_ITEM_BAND = {"dress": (0.9, 1.42), "hair": (1.3, 1.76), "skirt": (0.3, 0.97), "shose": (0.0, 0.5)}


def item_object(name, holder_item=True, id_prefix=""):
    """An outfit item: its meshes as children. On the player it carries a SkinyState; the
    defaults are tagged "Default" (never stripped), the gate items "Untagged"."""
    slot = SLOT[name]
    comps = [comp("SkinyState", type=slot)] if holder_item else None
    default = name.startswith("base")
    return obj(name, comps=comps, kids=item_parts(name), id=id_prefix + name,
               tag="Default" if default else None,
               active=(default if holder_item else None))


def replica(name, height, size):
    """The item on a dress form, centred at `height` and about `size` tall, for a gate."""
    lo, hi = _ITEM_BAND[SLOT[name]]
    scale = size / (hi - lo)
    inner = obj("Parts", pos=(0, -(lo + hi) / 2, 0), kids=_form(SLOT[name]) + item_parts(name))
    return obj("Item", pos=(0, height, 0), scale=(scale, scale, scale), kids=[inner])
