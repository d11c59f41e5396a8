"""The generator's own checks: what it refuses, what it warns about, how it counts."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import autoplay  # noqa: E402
import levelgen  # noqa: E402
from levels import Level, gates, hearts, saw  # noqa: E402

TARGET = ["c1Dress", "c1Hair", "c1Shose", "c1Skirt"]


def level(speed=8, rows=None):
    return Level("Test", speed=speed, track=[0, 0], target=TARGET, rows=rows or [
        hearts(14, 0, 4), saw(26, 0), gates(38, "c1Dress", "c2Dress"), gates(62, "c3Hair", "c1Hair"),
        gates(88, "c1Skirt", "c2Shorts"), gates(112, "c2Shose", "c1Shose")])


class Checks(unittest.TestCase):
    def test_counts_read_as_english(self):
        self.assertEqual([levelgen.plural(n, "heart") for n in (0, 1, 2)], ["0 hearts", "1 heart", "2 hearts"])

    def test_warnings(self):
        cases = [
            ("a clean level", level(), []),
            ("hearts far off the line", level(rows=level().rows + [hearts(60, -2.6, 3)]), ["3 of the 3 hearts at 60"]),
            ("one heart of three off is no warning", level(rows=level().rows + [hearts(44, 0.2, 3)]), []),
            ("faster than tried", level(speed=12), ["speed 12 is past 11"]),
        ]
        for name, lv, expected in cases:
            with self.subTest(name):
                got = autoplay.warnings(lv)
                self.assertEqual(len(got), len(expected), got)
                for g, e in zip(got, expected):
                    self.assertIn(e, g)

    def test_refuses_a_level_that_does_not_move(self):
        for speed in (0, -3):
            with self.assertRaisesRegex(autoplay.PlanError, "speed"):
                autoplay.plan(level(speed=speed))


if __name__ == "__main__":
    unittest.main()
