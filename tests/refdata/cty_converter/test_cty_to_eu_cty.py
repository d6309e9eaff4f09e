"""The cty.dat converter run as the regenerate script runs it, on a small
cty.dat, its tables read back the way the logger reads EU_CTY.DAT."""

import os
import random
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
CONVERTER = os.path.join(ROOT, "tools", "cty_to_eu_cty", "cty_to_eu_cty.py")
FIXTURE = os.path.join(HERE, "cty_small.dat")

sys.path.insert(0, os.path.dirname(CONVERTER))
import cty_to_eu_cty as converter  # noqa: E402


def read_table(data):
    """The logger's reader: code = first three characters; after the first
    comma every item ended by a comma is a prefix (blanks dropped, cut to 4)."""
    entries = []
    for line in data.decode("ascii").split("\r\n"):
        if len(entries) >= 599:
            break
        if line.startswith("#") or "," not in line:
            continue
        code = line[:3]
        prefix = ""
        for c in line[line.index(",") + 1:]:
            if c == ",":
                if len(entries) < 599:
                    entries.append((code, prefix[:4]))
                prefix = ""
            elif c != " ":
                prefix += c
    return entries


def country_of(entries, call):
    while call:
        for code, prefix in entries:
            if prefix == call:
                return code.rstrip()
        call = call[:-1]
    return ""


def convert(*options):
    with tempfile.TemporaryDirectory() as directory:
        europe = os.path.join(directory, "EU_CTY.DAT")
        world = os.path.join(directory, "ALL_CTY.DAT")
        subprocess.run([sys.executable, CONVERTER, FIXTURE, "--europe", europe, "--all", world] + list(options),
                       check=True)
        with open(europe, "rb") as e, open(world, "rb") as w:
            return e.read(), w.read()


class FixtureTables(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.europe, cls.world = convert()
        cls.europe_entries = read_table(cls.europe)
        cls.world_entries = read_table(cls.world)

    def test_calls_get_the_country_of_their_longest_prefix(self):
        cases = {
            "SM5ABC": "SM", "SM5ABC/P": "SM", "7S2A": "SM",
            "OH1XYZ": "OH", "OH0ABC": "OH0", "OG0X": "OH0",
            "F5ABC": "F", "TM0X": "F", "FG5AB": "FG",       # far away, but under F: listed
            "FT5WA": "FTW",
            "EA8ABC": "EA8", "EB8X": "EA8", "EA1ABC": "EA",
            "TA1ABC": "TA1", "TA2ABC": "TA",
            "GM4ABC": "GM", "MM0ABC": "GM",
            "R1FJA": "R1J", "RI1FJ": "UA",                    # a five-character prefix is not kept
            "UA3ABC": "UA", "RA9XA": "UA", "RA9AB": "UA9", "UA9ABC": "UA9", "R9ABC": "UA9",
            "UA2ABC": "UA2", "RA2FA": "UA2",
            "W1AW": "", "KG4AB": "", "VK0MX": "",             # not in the table of Europe
        }
        for call, code in cases.items():
            self.assertEqual(country_of(self.europe_entries, call), code, call)

    def test_exact_calls_and_overrides_do_not_reach_the_table(self):
        prefixes = [p for _, p in self.europe_entries]
        self.assertNotIn("SM5", prefixes, "SM5(14)[28] is SM5, which SM already covers")
        for prefix in prefixes:
            self.assertRegex(prefix, r"^[A-Z0-9/]{1,4}$")
        self.assertNotIn(b"SM5XYZ", self.europe)
        self.assertNotIn(b"GMS", self.europe, "Shetland has exact calls only")
        self.assertEqual(len(prefixes), len(set(prefixes)), "every prefix once")

    def test_the_file_is_the_logger_format(self):
        self.assertTrue(self.europe.endswith(b"\r\n"))
        lines = self.europe.split(b"\r\n")[:-1]
        self.assertTrue(all(len(line) <= 255 for line in lines))
        self.assertTrue(all(len(line) <= 78 for line in lines if not line.startswith(b"#")))
        self.assertTrue(all(b"\n" not in line and b"\r" not in line for line in lines))
        for line in lines:
            if not line.startswith(b"#"):
                self.assertEqual(line[3:4], b",", line)
        text = self.europe.decode("ascii")
        self.assertIn("# Copyright (c) 1994- Jim Reisert AD1C", text)
        self.assertIn("Permission is hereby granted, free of charge", text)
        self.assertIn("cty.dat version 20990101", text)

    def test_the_world_table_keeps_every_entity_apart(self):
        cases = {"W1AW": "K", "KG4AB": "K", "AA1A": "K", "VK0MA": "VKM", "VK9MA": "V9M", "3D2CR": "3DC",
                 "SM5ABC": "SM", "FT5WX": "FTW", "TA1X": "TA1"}
        for call, code in cases.items():
            self.assertEqual(country_of(self.world_entries, call), code, call)

    def test_a_table_that_does_not_fit_gives_up_the_furthest_detail_first(self):
        europe, _ = convert("--max-entries", str(len(self.europe_entries) - 1))
        entries = read_table(europe)
        self.assertEqual(len(entries), len(self.europe_entries) - 1)
        self.assertEqual(country_of(entries, "FT5WA"), "F", "the Indian Ocean island goes first")
        self.assertEqual(country_of(entries, "R1FJA"), "R1J")
        self.assertIn(b"FTW (4+)", europe)

        europe, _ = convert("--max-entries", str(len(self.europe_entries) - 2))
        entries = read_table(europe)
        self.assertEqual(country_of(entries, "R1FJA"), "UA", "then a European entity's four-character prefix")
        self.assertEqual(country_of(entries, "RA9XA"), "UA")


class CommittedTables(unittest.TestCase):
    """share/ holds what the converter makes of Debian's cty.dat, when the
    cty.dat of this machine is the one the tables were made from."""

    DEBIAN_CTY = "/usr/share/hamradio-files/cty.dat"

    def test_share_is_what_the_converter_makes_of_the_same_cty_dat(self):
        if not os.path.exists(self.DEBIAN_CTY):
            self.skipTest("hamradio-files is not installed")
        with open(self.DEBIAN_CTY, encoding="latin-1") as source:
            _, version = converter.parse_cty(source.read())
        committed = {}
        for name in ("EU_CTY.DAT", "ALL_CTY.DAT"):
            with open(os.path.join(ROOT, "share", name), "rb") as table:
                committed[name] = table.read()
        if ("cty.dat version %s " % version).encode() not in committed["EU_CTY.DAT"]:
            self.skipTest("share/ was made from another cty.dat version")
        with tempfile.TemporaryDirectory() as directory:
            europe = os.path.join(directory, "EU_CTY.DAT")
            world = os.path.join(directory, "ALL_CTY.DAT")
            subprocess.run([sys.executable, CONVERTER, self.DEBIAN_CTY, "--europe", europe, "--all", world],
                           check=True)
            for name, path in (("EU_CTY.DAT", europe), ("ALL_CTY.DAT", world)):
                with open(path, "rb") as made:
                    self.assertEqual(made.read(), committed[name],
                                     "%s is stale: run tools/cty_to_eu_cty/regenerate" % name)


class Codes(unittest.TestCase):
    def test_primary_prefixes_become_three_characters(self):
        cases = {"SM": "SM", "*TA1": "TA1", "*GM/s": "GMS", "3D2/c": "3DC", "4U1V": "4UV", "R1FJ": "R1J",
                 "VP8/g": "VPG", "F": "F"}
        for primary, code in cases.items():
            self.assertEqual(converter.code_candidates(primary)[0], code, primary)

    def test_a_clash_takes_the_next_candidate_and_short_codes_come_first(self):
        entities = [converter.Entity(i, p, "OC", 0, 0, p, []) for i, p in enumerate(["VK0M", "VK9M", "VKM"])]
        converter.assign_codes(entities)
        self.assertEqual([e.code for e in entities], ["V0M", "V9M", "VKM"])


class SmallestTable(unittest.TestCase):
    def test_random_prefix_maps_are_reproduced_exactly_and_never_bigger_than_pruning(self):
        generator = random.Random(5)
        for _ in range(300):
            source = {}
            for _ in range(generator.randint(1, 12)):
                prefix = "".join(generator.choice("AB1") for _ in range(generator.randint(1, 4)))
                source.setdefault(prefix, generator.randint(0, 3))
            wanted = {0, 1} if generator.random() < 0.5 else None
            required = converter.requirements(source, wanted)
            table = converter.smallest_table(required)
            for node, entity in required.items():
                self.assertEqual(converter.longest_match(table, node), entity, (source, wanted, node))
            pruned = [p for p, e in required.items() if e is not None and
                      converter.longest_match({q: required[q] for q in required if len(q) < len(p)}, p) != e]
            self.assertLessEqual(len(table), len(pruned), source)


if __name__ == "__main__":
    unittest.main()
