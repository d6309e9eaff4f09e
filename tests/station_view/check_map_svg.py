#!/usr/bin/env python3
"""Reads a map SVG of the logger back with an XML parser and checks it.

  check_map_svg.py FILE --own LOCATOR [--contact CALL=LOCATOR]... [--square JO65]...
                   [--band 144] [--png OUT.png]

The map (the <svg class="station-map"> element, alone or inside a map file)
must have the own point at its centre, a point for each contact given where
its locator lies on an azimuthal equidistant map around the own locator
(computed here independently, within 1.5 units), exactly the squares given,
and the escaped calls as the text they are. With --png, rsvg-convert must
render the file without an error.
"""
import argparse
import math
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = '{http://www.w3.org/2000/svg}'


def locator_centre(loc):
    lon = (ord(loc[0]) - 65) * 20 - 180 + int(loc[2]) * 2 + (ord(loc[4]) - 65) / 12 + 1 / 24
    lat = (ord(loc[1]) - 65) * 10 - 90 + int(loc[3]) + (ord(loc[5]) - 65) / 24 + 1 / 48
    return lon, lat


def project(own, other, radius_km, centre, radius_px):
    lon0, lat0 = map(math.radians, own)
    lon, lat = map(math.radians, other)
    cos_c = math.sin(lat0) * math.sin(lat) + math.cos(lat0) * math.cos(lat) * math.cos(lon - lon0)
    km = math.degrees(math.acos(max(-1, min(1, cos_c)))) * 111.2
    azimuth = math.atan2(math.sin(lon - lon0) * math.cos(lat),
                         math.cos(lat0) * math.sin(lat) - math.sin(lat0) * math.cos(lat) * math.cos(lon - lon0))
    r = km / radius_km * radius_px
    return centre + r * math.sin(azimuth), centre - r * math.cos(azimuth)


def fail(text):
    print('check_map_svg: ' + text, file=sys.stderr)
    sys.exit(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('file')
    parser.add_argument('--own', required=True)
    parser.add_argument('--contact', action='append', default=[])
    parser.add_argument('--square', action='append', default=[])
    parser.add_argument('--band')
    parser.add_argument('--png')
    args = parser.parse_args()

    root = ET.parse(args.file).getroot()
    maps = [e for e in root.iter(SVG + 'svg') if e.get('class') == 'station-map']
    if len(maps) != 1:
        fail(f'{len(maps)} maps in the file')
    m = maps[0]
    if args.band and m.get('data-band') != args.band:
        fail(f'the map is of band {m.get("data-band")}')
    radius_km = float(m.get('data-radius-km'))
    radius_px = float(m.get('data-radius-px'))
    centre = float(m.get('data-centre'))
    own = locator_centre(args.own)
    if abs(float(m.get('data-longitude')) - own[0]) > 1e-4 or abs(float(m.get('data-latitude')) - own[1]) > 1e-4:
        fail('the map is not centred on the own locator')
    owns = [c for c in m.iter(SVG + 'circle') if c.get('class') == 'own']
    if len(owns) != 1 or abs(float(owns[0].get('cx')) - centre) > 0.1 or abs(float(owns[0].get('cy')) - centre) > 0.1:
        fail('the own point is not at the centre')
    points = {}
    for c in m.iter(SVG + 'circle'):
        if c.get('class') == 'qso':
            points.setdefault(c.get('data-call'), []).append((float(c.get('cx')), float(c.get('cy')), c.get('data-locator')))
    for given in args.contact:
        call, loc = given.rsplit('=', 1)
        if call not in points:
            fail(f'no point for {call!r}; there are {sorted(points)}')
        x, y = project(own, locator_centre(loc), radius_km, centre, radius_px)
        if not any(abs(px - x) <= 1.5 and abs(py - y) <= 1.5 and l == loc for px, py, l in points[call]):
            fail(f'{call} {loc} should be at {x:.1f},{y:.1f}, is at {points[call]}')
    shown = sorted(p.get('data-square') for p in m.iter(SVG + 'path') if p.get('class') == 'square')
    if shown != sorted(args.square):
        fail(f'squares {shown}, expected {sorted(args.square)}')
    if args.png:
        result = subprocess.run(['rsvg-convert', '-o', args.png, args.file], capture_output=True, text=True)
        if result.returncode != 0 or result.stderr.strip():
            fail('rsvg-convert: ' + result.stderr.strip())
        with open(args.png, 'rb') as f:
            if f.read(8) != b'\x89PNG\r\n\x1a\n':
                fail('rsvg-convert wrote no PNG')
    print(f'{args.file}: {sum(len(v) for v in points.values())} points and {len(shown)} squares where they belong')


if __name__ == '__main__':
    main()
