#!/usr/bin/env python3
"""Turns a cty.dat country file into the logger's country prefix tables.

    cty_to_eu_cty.py CTY_DAT [--europe EU_CTY.DAT] [--all ALL_CTY.DAT]

The output lines are "CODE,PREFIX,PREFIX,...," with the code in exactly
three characters; the logger finds a call's country by shortening the call
until it equals a listed prefix, so the longest listed prefix decides.
README.md beside this file explains the choices.
"""

import argparse
import math
import re
import sys
from collections import Counter

MAX_ENTRIES = 599  # the logger holds no more prefixes
LONGEST_PREFIX = 4  # nor longer ones
EUROPE_RADIUS_KM = 2000
LINE_LENGTH = 78

LICENCE = """\
Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE."""


class Entity:
    def __init__(self, index, name, continent, latitude, longitude, primary, prefixes):
        self.index = index
        self.name = name
        self.continent = continent
        self.latitude = latitude
        self.longitude = longitude  # east positive
        self.primary = primary
        self.prefixes = prefixes  # overrides stripped, exact calls left out
        self.code = None


# --- Reading cty.dat ---

HEADER = re.compile(r"^([^\s:][^:]*):\s*(\d+):\s*(\d+):\s*([A-Z]{2}):\s*([-\d.]+):\s*([-\d.]+):\s*([-\d.]+):\s*(\S+):")
OVERRIDES = re.compile(r"\(\d+\)|\[\d+\]|<[^>]*>|\{[^}]*\}|~[^~]*~")


def parse_cty(text):
    """The entities of a cty.dat text, in file order, and the file's version."""
    entities = []
    version = ""
    lines = text.replace("\r\n", "\n").split("\n")
    i = 0
    while i < len(lines):
        header = HEADER.match(lines[i])
        i += 1
        if not header:
            continue
        body = []
        while i < len(lines):
            body.append(lines[i])
            i += 1
            if ";" in body[-1]:
                break
        items = [item.strip() for item in " ".join(body).split(";")[0].split(",")]
        prefixes = []
        for item in items:
            if not item:
                continue
            if item.startswith("="):
                if re.fullmatch(r"=VER\d+", item):
                    version = item[4:]
                continue  # an exact call, not a prefix
            prefix = OVERRIDES.sub("", item).upper()
            if prefix and prefix not in prefixes:
                prefixes.append(prefix)
        name, _, _, continent, latitude, longitude, _, primary = header.groups()
        entities.append(Entity(len(entities), name.strip(), continent, float(latitude), -float(longitude),
                               primary, prefixes))
    return entities, version


# --- Country codes ---

def code_candidates(primary):
    """The three-character codes a primary prefix may get, the first preferred."""
    text = primary.lstrip("*")  # "*" marks an entity of the WAE list only
    if "/" in text:
        base, suffix = text.split("/", 1)
        text = base + suffix.upper()  # "GM/s" gives GMS, "3D2/c" 3D2C
    if len(text) <= 3:
        return [text]
    return [text[:2] + text[-1], text[0] + text[-2:]]  # "4U1V" gives 4UV, else 41V


def assign_codes(entities):
    """Gives every entity its own code: short primary prefixes keep theirs,
    longer ones are shortened in file order to the first free candidate."""
    taken = {}
    for entity in entities:
        candidates = code_candidates(entity.primary)
        if len(candidates) == 1:
            if candidates[0] in taken:
                raise SystemExit("two entities have the code %r" % candidates[0])
            entity.code = candidates[0]
            taken[entity.code] = entity
    for entity in entities:
        if entity.code is not None:
            continue
        for candidate in code_candidates(entity.primary):
            if candidate not in taken:
                entity.code = candidate
                taken[candidate] = entity
                break
        else:
            raise SystemExit("no free code for %s (%s)" % (entity.name, entity.primary))


# --- Which entities go into the European table ---

def distance_km(a, b):
    lat1, lon1, lat2, lon2 = map(math.radians, (a.latitude, a.longitude, b.latitude, b.longitude))
    cosine = math.sin(lat1) * math.sin(lat2) + math.cos(lat1) * math.cos(lat2) * math.cos(lon1 - lon2)
    return 6371.0 * math.acos(max(-1.0, min(1.0, cosine)))


def distance_from_europe(entities):
    """Per entity: 0 for Europe, else km from the nearest European entity."""
    europe = [e for e in entities if e.continent == "EU"]
    if not europe:
        return {e.index: 0.0 for e in entities}
    return {e.index: 0.0 if e.continent == "EU" else min(distance_km(e, other) for other in europe)
            for e in entities}


# --- The prefix table ---

def source_prefixes(entities):
    """Prefix -> entity index; the first entity to list a prefix keeps it.
    Prefixes longer than the logger can hold are left out."""
    table = {}
    for entity in entities:
        for prefix in entity.prefixes:
            if len(prefix) <= LONGEST_PREFIX:
                table.setdefault(prefix, entity.index)
    return table


def trie_nodes(prefixes):
    nodes = {""}
    for prefix in prefixes:
        for k in range(1, len(prefix) + 1):
            nodes.add(prefix[:k])
    return nodes


def longest_match(table, call):
    for k in range(min(len(call), LONGEST_PREFIX), 0, -1):
        if call[:k] in table:
            return table[call[:k]]
    return None


def requirements(source, wanted):
    """What every prefix node must count for. A node that lies in the call
    space of a listed prefix must give that prefix's entity (None: no
    country, for entities left out); the rest of the space is free.

    An entity that is left out but whose prefix extends a prefix of a wanted
    one (FG under F) keeps its own entity, or its calls would count for the
    wanted one."""
    required = {}
    below_wanted = {"": False}
    for node in sorted(trie_nodes(source), key=len):
        if node == "":
            continue
        entity = longest_match(source, node)
        if entity is None:
            below_wanted[node] = False
            continue
        keep = wanted is None or entity in wanted or below_wanted[node[:-1]]
        below_wanted[node] = keep
        required[node] = entity if keep else None
    return required


INFINITY = float("inf")


def smallest_table(required):
    """The fewest prefixes that give every required node its entity under
    longest-prefix matching, using the free space to merge prefixes.

    Bottom up, each node gets the cost of its subtree when the entity it
    inherits is one of the best ones (best), or any other (one more prefix);
    top down, a node is listed only where the inherited entity is not among
    its best ones."""
    nodes = trie_nodes(required)
    children = {node: [] for node in nodes}
    for node in nodes:
        if node:
            children[node[:-1]].append(node)
    cost, best, no_country_cost = {}, {}, {}
    for node in sorted(nodes, key=len, reverse=True):
        if node == "":
            continue
        kids = sorted(children[node])
        if node in required and required[node] is None:
            cost[node], best[node] = INFINITY, set()
            no_country_cost[node] = sum(no_country_cost[c] for c in kids)
            continue
        if node in required:
            entity = required[node]
            inherited = sum(cost[c] + (0 if entity in best[c] else 1) for c in kids)
            cost[node], best[node] = inherited, {entity}
            no_country_cost[node] = inherited + 1
            continue
        if any(cost[c] == INFINITY for c in kids):
            cost[node], best[node] = INFINITY, set()
        else:
            votes = Counter(e for c in kids for e in best[c])
            top = max(votes.values())
            cost[node] = sum(cost[c] for c in kids) + len(kids) - top
            best[node] = {e for e, n in votes.items() if n == top}
        no_country_cost[node] = min(sum(no_country_cost[c] for c in kids), cost[node] + 1)

    table = {}

    def choose(node):
        if node in required and required[node] is not None:
            return required[node]
        return min(best[node])

    def walk(node, inherited):
        if node in required and required[node] is None:
            given = None
        elif inherited is None:
            listed = node in required or sum(no_country_cost[c] for c in children[node]) > cost[node] + 1
            given = choose(node) if listed else None
        else:
            given = inherited if inherited in best[node] else choose(node)
        if given is not None and given != inherited:
            table[node] = given
        for child in children[node]:
            walk(child, given)

    for child in children[""]:
        walk(child, None)
    return table


def fit_table(entities, wanted, priority, max_entries):
    """The smallest table; when it holds more than max_entries prefixes, the
    longest prefixes of one entity at a time are given up (their calls then
    count for the entity of the next shorter prefix), the entity with the
    highest priority (and then the most such prefixes) first, four-character
    prefixes before three-character ones. Returns the table and what was
    given up."""
    source = source_prefixes(entities)
    given_up = []
    while True:
        table = smallest_table(requirements(source, wanted))
        if len(table) <= max_entries:
            return table, given_up
        for length in range(LONGEST_PREFIX, 1, -1):
            counts = Counter(e for p, e in table.items() if len(p) >= length)
            counts = {e: n for e, n in counts.items()
                      if any(len(p) >= length and s == e for p, s in source.items())}
            if counts:
                break
        else:
            raise SystemExit("the table cannot be made to fit %d prefixes" % max_entries)
        victim = max(counts, key=lambda e: (priority(e), counts[e], -e))
        given_up.append((entities[victim], length))
        source = {p: e for p, e in source.items() if not (e == victim and len(p) >= length)}


# --- Writing ---

def table_lines(entities, table):
    """The table as text lines, entities in code order, prefixes sorted,
    every line short enough for any reader."""
    by_entity = {}
    for prefix, entity in table.items():
        by_entity.setdefault(entity, []).append(prefix)
    lines = []
    for entity in sorted(by_entity, key=lambda e: entities[e].code):
        code = entities[entity].code.ljust(3)
        line = code + ","
        for prefix in sorted(by_entity[entity], key=lambda p: (len(p), p)):
            if len(line) + len(prefix) + 1 > LINE_LENGTH:
                lines.append(line)
                line = code + ","
            line += prefix + ","
        lines.append(line)
    return lines


def header_lines(title, version, entities, table, given_up, notes):
    listed = sorted({entities[e].code for e in table.values()})
    text = [
        "%s - country prefixes for zentclog: %s." % (title, notes[0]),
        "Made by tools/cty_to_eu_cty from cty.dat%s (Debian package" % (" version " + version if version else ""),
        "hamradio-files), the country file of country-files.com:",
        "",
        "Copyright (c) 1994- Jim Reisert AD1C",
        "",
    ] + LICENCE.split("\n") + [
        "",
        "Each line: a three-character country code (cty.dat's primary prefix,",
        "shortened as tools/cty_to_eu_cty/README.md says), then prefixes, each",
        "ended by a comma. The longest listed prefix of a call decides.",
        "Exact calls of cty.dat are not listed.",
    ] + notes[1:] + [
        "%d entities, %d prefixes." % (len(listed), len(table)),
    ]
    if given_up:
        text.append("To fit the logger's %d prefixes these lost their longer prefixes:" % MAX_ENTRIES)
        words = ["%s (%d+)" % (entity.code, length) for entity, length in given_up]
        line = " "
        for word in words:
            if len(line) + len(word) + 1 > LINE_LENGTH - 2:
                text.append(line)
                line = " "
            line += " " + word
        text.append(line)
    return ["#" + (" " + line if line else "") for line in text]


def write_table(path, lines):
    with open(path, "wb") as out:
        for line in lines:
            out.write(line.encode("ascii") + b"\r\n")


def europe_table(entities, version, max_entries, radius_km):
    distance = distance_from_europe(entities)
    wanted = {e.index for e in entities if distance[e.index] <= radius_km}
    # The details of the entities furthest from Europe go first.
    table, given_up = fit_table(entities, wanted, lambda e: distance[e], max_entries)
    notes = ["Europe and its VHF neighbours",
             "Entities: Europe and those within %d km of it; others only where their" % radius_km,
             "prefix extends one of these (FG under F), so that their calls do not",
             "count for the wrong country."]
    return header_lines("EU_CTY.DAT", version, entities, table, given_up, notes) + table_lines(entities, table)


def world_table(entities, version, max_entries):
    table, given_up = fit_table(entities, None, lambda e: 0, max_entries)
    notes = ["all continents",
             "Entities: all of cty.dat. To use this table, copy it to EU_CTY.DAT.",
             "Calls of prefixes nobody holds may count for a neighbouring prefix."]
    return header_lines("ALL_CTY.DAT", version, entities, table, given_up, notes) + table_lines(entities, table)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("cty", help="cty.dat to read")
    parser.add_argument("--europe", help="where to write the table of Europe (EU_CTY.DAT)")
    parser.add_argument("--all", help="where to write the table of all continents (ALL_CTY.DAT)")
    parser.add_argument("--max-entries", type=int, default=MAX_ENTRIES)
    parser.add_argument("--radius-km", type=float, default=EUROPE_RADIUS_KM)
    args = parser.parse_args(argv)
    with open(args.cty, encoding="latin-1") as source:
        entities, version = parse_cty(source.read())
    if not entities:
        raise SystemExit("%s holds no entity" % args.cty)
    assign_codes(entities)
    if args.europe:
        write_table(args.europe, europe_table(entities, version, args.max_entries, args.radius_km))
    if args.all:
        write_table(args.all, world_table(entities, version, args.max_entries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
