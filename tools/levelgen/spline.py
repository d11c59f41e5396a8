"""The track curve, computed the way the engine's Spline does it (centripetal Catmull-Rom with
mirrored end points, walked by arc length from a 64-samples-per-segment table), so objects placed
at a distance along the track here sit where the player will be at that distance in the game."""
import bisect
import math

SAMPLES_PER_SEGMENT = 64


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _length(v):
    return math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])


def _mix(a, b, ta, tb, t):
    wa, wb = (tb - t) / (tb - ta), (t - ta) / (tb - ta)
    return (a[0] * wa + b[0] * wb, a[1] * wa + b[1] * wb, a[2] * wa + b[2] * wb)


def _mirror(p, q):
    return (2 * p[0] - q[0], 2 * p[1] - q[1], 2 * p[2] - q[2])


class Spline:
    def __init__(self, points):
        self.points = [tuple(float(c) for c in p) for p in points]
        self._measure()

    def _segment_point(self, s, u):
        pts = self.points
        p1, p2 = pts[s], pts[s + 1]
        if p1 == p2:
            return p1
        p0 = pts[s - 1] if s > 0 else _mirror(p1, p2)
        p3 = pts[s + 2] if s + 2 < len(pts) else _mirror(p2, p1)
        if p0 == p1:
            p0 = _mirror(p1, p2)
        if p3 == p2:
            p3 = _mirror(p2, p1)
        step = lambda a, b: max(math.sqrt(_length(_sub(b, a))), 1e-4)
        t0 = 0.0
        t1 = t0 + step(p0, p1)
        t2 = t1 + step(p1, p2)
        t3 = t2 + step(p2, p3)
        t = t1 + (t2 - t1) * u
        a1, a2, a3 = _mix(p0, p1, t0, t1, t), _mix(p1, p2, t1, t2, t), _mix(p2, p3, t2, t3, t)
        b1, b2 = _mix(a1, a2, t0, t2, t), _mix(a2, a3, t1, t3, t)
        return _mix(b1, b2, t1, t2, t)

    def _measure(self):
        self._table = []  # (distance, segment, u)
        distance, previous = 0.0, self.points[0]
        for s in range(len(self.points) - 1):
            for k in range(SAMPLES_PER_SEGMENT):
                u = k / SAMPLES_PER_SEGMENT
                p = self._segment_point(s, u)
                distance += _length(_sub(p, previous))
                previous = p
                self._table.append((distance, s, u))
        distance += _length(_sub(self.points[-1], previous))
        self._table.append((distance, len(self.points) - 2, 1.0))
        self._distances = [row[0] for row in self._table]

    @property
    def length(self):
        return self._table[-1][0]

    def evaluate(self, distance):
        """World point at a distance along the curve (clamped to the curve)."""
        distance = min(max(distance, 0.0), self.length)
        i = bisect.bisect_left(self._distances, distance)
        if i == 0:
            return self._segment_point(self._table[0][1], self._table[0][2])
        da, sa, ua = self._table[i - 1]
        db, sb, ub = self._table[i]
        bu = ub if sb == sa else 1.0
        f = (distance - da) / (db - da) if db > da else 0.0
        return self._segment_point(sa, ua + (bu - ua) * f)

    def tangent(self, distance):
        total = self.length
        h = min(0.05, total * 0.01)
        a = self.evaluate(min(max(distance - h, 0.0), total))
        b = self.evaluate(min(max(distance + h, 0.0), total))
        d = _sub(b, a)
        n = _length(d)
        return (d[0] / n, d[1] / n, d[2] / n) if n > 0 else (0.0, 0.0, 1.0)

    def frame(self, distance):
        """(point, forward, right, yaw in degrees) at a distance: right is up x forward, as the
        follower's local +x points, so a lateral offset x is point + x * right."""
        p = self.evaluate(distance)
        f = self.tangent(distance)
        r = (f[2], 0.0, -f[0])
        n = math.hypot(r[0], r[2]) or 1.0
        r = (r[0] / n, 0.0, r[2] / n)
        yaw = math.degrees(math.atan2(f[0], f[2]))
        return p, f, r, yaw

    def place(self, distance, lateral=0.0, up=0.0, ahead=0.0):
        """World point at a distance, shifted sideways, up and along the track."""
        p, f, r, _ = self.frame(distance)
        return (p[0] + r[0] * lateral + f[0] * ahead, p[1] + up, p[2] + r[2] * lateral + f[2] * ahead)
