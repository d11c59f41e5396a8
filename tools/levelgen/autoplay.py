"""The autoplay: plans a line through each level from the layout the generator placed (the
target look's gate in every gate row, a free lane past every saw and wall, hearts where they
lie on the way), checks it against every collider, and writes it as the runner's input script:
a tap, one finger held and dragged across the screen, and the click on the next-level button."""
from character import LIMIT, PLAYER_HALF_WIDTH, PLAYER_HALF_DEPTH
from outfit import SLOT
from screens import NEXT_BUTTON, RETURN_BUTTON
from track import lanes, SAW_HALF, WALL_HALF_DEPTH, GATE_HALF_DEPTH, HEART_HALF, WALL_SIDES

FPS = 60
SCREEN_W = 1080
PIXELS_PER_UNIT = 180.0  # LocalOffsetManipulator on a 1080-wide screen: 10.8 px per 0.06 units
FINGER_Y = 520
TAP_FRAME = 170          # the start scene hands over to the level after 2.2 s (frame ~133)
MARGIN = 0.15            # clearance kept from every collider
LATERAL_SPEED = 6.0      # the bot's fastest sideways move, units per second
HOLD = 1.0               # the lane is held this far before and after a gate or an obstacle


class PlanError(Exception):
    pass


def _wall_span(side):
    return WALL_SIDES[side] if isinstance(side, str) else tuple(side)


def obstacles(level):
    """Colliders that must not be touched: (d0, d1, x0, x1) in track space."""
    out = []
    for r in level.rows:
        if r["kind"] == "saw":
            out.append((r["d"] - SAW_HALF[1], r["d"] + SAW_HALF[1], r["x"] - SAW_HALF[0], r["x"] + SAW_HALF[0]))
        elif r["kind"] == "mover":
            lo, hi = min(r["x1"], r["x2"]), max(r["x1"], r["x2"])
            out.append((r["d"] - SAW_HALF[1], r["d"] + SAW_HALF[1], lo - SAW_HALF[0], hi + SAW_HALF[0]))
        elif r["kind"] == "wall":
            a, b = _wall_span(r["side"])
            out.append((r["d"] - WALL_HALF_DEPTH, r["d"] + WALL_HALF_DEPTH, a, b))
    return out


def gate_rows(level):
    """Per gate row: (d, [(x, width, item)], chosen index)."""
    rows = []
    for r in level.rows:
        if r["kind"] != "gates":
            continue
        if len(r["items"]) not in (2, 3):
            raise PlanError("gates at %g: give two or three items" % r["d"])
        wanted = [i for i, item in enumerate(r["items"]) if item in level.target]
        if len(wanted) != 1:
            raise PlanError("gates at %g: exactly one gate must give a target item (found %d)" % (r["d"], len(wanted)))
        rows.append((r["d"], [(x, w, item) for (x, w), item in zip(lanes(len(r["items"])), r["items"])], wanted[0]))
    return rows


def _free_intervals(blocked):
    """Free stretches of the player's centre line within the steering limits."""
    free = [(-LIMIT, LIMIT)]
    for a, b in blocked:
        nxt = []
        for lo, hi in free:
            if b <= lo or a >= hi:
                nxt.append((lo, hi))
                continue
            if a > lo:
                nxt.append((lo, a))
            if b < hi:
                nxt.append((b, hi))
        free = nxt
    return [(lo, hi) for lo, hi in free if hi - lo > 1e-6]


def plan(level):
    """Holds (d0, d1, x) in order of distance: where the player's centre must be."""
    if not level.speed > 0:
        raise PlanError("speed %g: she must walk forward (a speed above 0)" % level.speed)
    holds = []
    for d, gs, k in gate_rows(level):
        holds.append((d - HOLD, d + HOLD, gs[k][0], "gate"))
    # Obstacles at the same distance form one row.
    groups = {}
    for o in obstacles(level):
        groups.setdefault(round((o[0] + o[1]) / 2, 1), []).append(o)
    inflate = PLAYER_HALF_WIDTH + MARGIN
    for d, group in sorted(groups.items()):
        free = _free_intervals([(o[2] - inflate, o[3] + inflate) for o in group])
        if not free:
            raise PlanError("obstacles at %g leave no way through" % d)
        prev = [h for h in holds if h[1] <= d and h[3] == "gate"]
        nxt = [h for h in holds if h[0] >= d and h[3] == "gate"]
        want_a = max(prev, key=lambda h: h[1])[2] if prev else 0.0
        want_b = min(nxt, key=lambda h: h[0])[2] if nxt else want_a
        best = None
        for lo, hi in free:
            for want in (want_a, want_b, (want_a + want_b) / 2):
                x = min(max(want, lo), hi)
                cost = abs(x - want_a) + abs(x - want_b)
                if best is None or cost < best[0] - 1e-9:
                    best = (cost, x)
        d0 = min(o[0] for o in group) - PLAYER_HALF_DEPTH - HOLD
        d1 = max(o[1] for o in group) + PLAYER_HALF_DEPTH + HOLD * 0.5
        holds.append((d0, d1, best[1], "obstacle"))
    holds.sort()
    # Hearts on the way, where there is room to reach them.
    for r in level.rows:
        if r["kind"] != "hearts":
            continue
        d0, d1 = r["d"] - 0.6, r["d"] + 1.6 * (r["n"] - 1) + 0.6
        trial = sorted(holds + [(d0, d1, r["x"], "hearts")])
        if _ramps_ok(trial, level.speed) and not _collisions(level, trial):
            holds = trial
    if not _ramps_ok(holds, level.speed):
        raise PlanError("lane changes too fast for a finger: space the rows further apart")
    hits = _collisions(level, holds)
    if hits:
        raise PlanError("the planned line touches " + hits[0])
    return holds


def _ramps_ok(holds, speed):
    for (a0, a1, ax, _), (b0, b1, bx, _) in zip(holds, holds[1:]):
        if b0 < a1 - 1e-9 and abs(ax - bx) > 1e-9:
            return False
        gap = b0 - a1
        if abs(bx - ax) > 1e-9 and gap * LATERAL_SPEED / speed < abs(bx - ax):
            return False
    return True


def lateral_at(holds, d):
    """The planned centre-line offset at a distance: held in a hold, straight lines between."""
    x = 0.0
    prev_end, prev_x = -1e9, 0.0
    for d0, d1, hx, _ in holds:
        if d < d0:
            if prev_end < -1e8:
                return hx if d >= d0 - 4 else hx * max(0.0, (d - (d0 - 8)) / 4)
            f = (d - prev_end) / (d0 - prev_end)
            return prev_x + (hx - prev_x) * f
        if d <= d1:
            return hx
        prev_end, prev_x = d1, hx
        x = hx
    return x


def _collisions(level, holds):
    """Samples the planned line; names what it would touch that it should not."""
    bad = [(o, "an obstacle at %g" % ((o[0] + o[1]) / 2)) for o in obstacles(level)]
    for d, gs, k in gate_rows(level):
        for i, (x, w, item) in enumerate(gs):
            if i != k:
                bad.append(((d - GATE_HALF_DEPTH, d + GATE_HALF_DEPTH, x - w / 2, x + w / 2), "the %s gate at %g" % (item, d)))
    end = max(r["d"] for r in level.rows) + 8
    steps = int(end / 0.05)
    for i in range(steps):
        d = i * 0.05
        x = lateral_at(holds, d)
        for (d0, d1, x0, x1), what in bad:
            if d + PLAYER_HALF_DEPTH >= d0 and d - PLAYER_HALF_DEPTH <= d1 and \
                    x + PLAYER_HALF_WIDTH >= x0 and x - PLAYER_HALF_WIDTH <= x1:
                return [what]
    # Every chosen gate must really be passed through.
    for d, gs, k in gate_rows(level):
        x, w, item = gs[k]
        if abs(lateral_at(holds, d) - x) > w / 2 - PLAYER_HALF_WIDTH:
            return ["nothing: it misses the %s gate at %g" % (item, d)]
    return []


def worn_at_finish(level):
    worn = {"dress": "baseDress", "hair": "baseHair", "shose": "baseShose", "skirt": "baseSkirt"}
    for d, gs, k in gate_rows(level):
        item = gs[k][2]
        worn[SLOT[item]] = item
    return sorted(worn.values())


# The fastest level the play-through tests and docs/levels.md vouch for; faster ones are built,
# with a warning, since the camera work and the finger's swing are only tried up to here.
MAX_TESTED_SPEED = 11.0


def warnings(level):
    """What makes a level worse without making it unwinnable: hearts mostly off the line, a
    speed past the tested ones."""
    out = []
    if level.speed > MAX_TESTED_SPEED:
        out.append("speed %g is past %g, the fastest that is tried (a finger may not keep up)" %
                   (level.speed, MAX_TESTED_SPEED))
    holds = plan(level)
    for r in level.rows:
        if r["kind"] != "hearts":
            continue
        off = sum(1 for i in range(r["n"])
                  if abs(lateral_at(holds, r["d"] + 1.6 * i) - r["x"]) > PLAYER_HALF_WIDTH + HEART_HALF)
        if off * 2 > r["n"]:
            out.append("%d of the %d hearts at %g are off the planned line (put them where she goes)" %
                       (off, r["n"], r["d"]))
    return out


def hearts_collected(level, holds):
    n = 0
    for r in level.rows:
        if r["kind"] == "hearts":
            for i in range(r["n"]):
                d = r["d"] + 1.6 * i
                if abs(lateral_at(holds, d) - r["x"]) <= PLAYER_HALF_WIDTH + HEART_HALF:
                    n += 1
    return n


def pixel(x):
    return int(round(SCREEN_W / 2 + x * PIXELS_PER_UNIT))


def script(level, number, holds, d_start, d_finish):
    """The runner input script of one level's play-through."""
    lines = ["# Level %d (%s) autoplay, written by tools/levelgen: tap, steer through the target" % (number, level.name),
             "# look's gates and around every saw and wall, then press NEXT LEVEL. Screen 1080x1920.",
             "%d down %d %d" % (TAP_FRAME, pixel(0), FINGER_Y)]
    last = pixel(0)
    frame = TAP_FRAME + 1
    # The follower first moves in the frame after the tap.
    while True:
        d = level.speed * (frame - TAP_FRAME) / FPS
        if d >= d_start:
            break
        px = pixel(lateral_at(holds, d))
        if px != last:
            lines.append("%d move %d %d" % (frame, px, FINGER_Y))
            last = px
        frame += 1
    # Past "finishstart" the steering is off; the walk slows to the midpoint of speed and 1.
    slow = (level.speed + 1) / 2
    contact = frame + (d_finish - d_start) / slow * FPS
    lines.append("%d up" % (frame + 10))
    click = int(contact + 1.6 * FPS)
    lines.append("%d down %d %d" % (click, NEXT_BUTTON[0], NEXT_BUTTON[1]))
    lines.append("%d up" % (click + 2))
    lines.append("# end %d" % (click + 30))
    return "\n".join(lines) + "\n"


def death_script(level):
    """Tap and never steer: on level 1 the runner walks straight into the first saw wearing only
    the defaults, dies, and presses TRY AGAIN on the return panel."""
    first = min((r for r in level.rows if r["kind"] in ("saw", "gates")), key=lambda r: r["d"])
    if first["kind"] != "saw" or abs(first["x"]) > SAW_HALF[0] + PLAYER_HALF_WIDTH:
        raise PlanError("the death script needs a saw in the middle before any gate")
    hit = TAP_FRAME + (first["d"] - SAW_HALF[1] - PLAYER_HALF_DEPTH) / level.speed * FPS
    click = int(hit + 3.0 * FPS)
    return "\n".join([
        "# Level 1 without steering: straight into the first saw with nothing removable, so the",
        "# runner dies; the return panel comes up and TRY AGAIN reloads the level.",
        "%d down %d %d" % (TAP_FRAME, pixel(0), FINGER_Y),
        "%d up" % int(hit + 20),
        "%d down %d %d" % (click, RETURN_BUTTON[0], RETURN_BUTTON[1]),
        "%d up" % (click + 2),
        "# end %d" % (click + 60),
    ]) + "\n"


HIT_LEAD = 2.0  # seconds earlier the proof run's swerve after the saw starts in the hit script


def hit_script(level, proof):
    """The proof run with its swerve past the first saw after a gate made early, so she steers
    into that saw wearing the items she has picked up: the hit takes one off her (it flies off)
    and the run goes on. Shows a first hit that costs something."""
    first_gate = min(r["d"] for r in level.rows if r["kind"] == "gates")
    saws = [r for r in level.rows if r["kind"] == "saw" and r["d"] > first_gate]
    if not saws:
        raise PlanError("the hit script needs a saw after a gate")
    saw = min(saws, key=lambda r: r["d"])
    hit = TAP_FRAME + (saw["d"] - SAW_HALF[1] - PLAYER_HALF_DEPTH) / level.speed * FPS
    lead = int(HIT_LEAD * FPS)
    lines = ["# Level 1's proof run with the swerve after the saw at %g m made %g s early: she" % (saw["d"], HIT_LEAD),
             "# walks into that saw wearing the gates' items, loses one and runs on."]
    for line in proof.splitlines():
        if line.startswith("#"):
            if line.startswith("# end"):
                lines.append(line)
            continue
        frame = int(line.split()[0])
        if hit <= frame < hit + lead:
            line = "%d%s" % (frame - lead, line[len(str(frame)):])
        lines.append(line)
    return "\n".join(lines) + "\n"
