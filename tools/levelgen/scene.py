"""Small builders for the engine's scene format (docs/scene-format.md): objects, components and
the usual meshes, so the level code reads as what it places rather than as JSON."""
import json


def _num(v):
    """Rounded for stable, readable files; integers stay integers."""
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        return v
    r = round(float(v), 4)
    return int(r) if r == int(r) else r


def clean(v):
    if isinstance(v, dict):
        return {k: clean(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [clean(x) for x in v]
    return _num(v)


def obj(name, pos=None, rot=None, scale=None, comps=None, kids=None, id=None, tag=None, active=None):
    o = {"name": name}
    if id is not None:
        o["id"] = id
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None and tuple(pos) != (0, 0, 0):
        o["position"] = list(pos)
    if rot is not None and tuple(rot) != (0, 0, 0):
        o["rotation"] = list(rot)
    if scale is not None and tuple(scale) != (1, 1, 1):
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if kids:
        o["children"] = kids
    return o


def comp(cls, **fields):
    c = {"class": cls}
    c.update(fields)
    return c


def mesh(kind, color):
    return comp("MeshRenderer", mesh=kind, color=list(color))


def shape(name, kind, color, pos=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0), kids=None, extra=None):
    """An object drawn as one primitive mesh."""
    comps = [mesh(kind, color)] + (extra or [])
    return obj(name, pos, rot, scale, comps, kids)


def box(size, center=(0, 0, 0)):
    return comp("BoxCollider", size=list(size), center=list(center))


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return comp("RectTransform", anchor=list(anchor), anchoredPosition=list(pos), size=list(size))


def image(color, sprite="panel", raycast=True):
    c = comp("Image", color=list(color), sprite=sprite)
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color=(1, 1, 1, 1), align="center", cls="Text"):
    return comp(cls, text=value, fontSize=size, color=list(color), alignment=align)


def ui(name, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), comps=None, kids=None, id=None, active=None, scale=None):
    return obj(name, scale=scale, comps=[rect(anchor, pos, size)] + (comps or []), kids=kids, id=id, active=active)


def write_scene(path, roots):
    """One root object per line: large files that still diff by object."""
    lines = [json.dumps(clean(r), separators=(",", ":"), ensure_ascii=False) for r in roots]
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"objects": [\n' + ",\n".join(lines) + "\n]}\n")


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(clean(data), indent=1, ensure_ascii=False) + "\n")
