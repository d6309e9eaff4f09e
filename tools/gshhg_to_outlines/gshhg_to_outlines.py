#!/usr/bin/env python3
"""Makes the logger's map outlines from GSHHG's binned coastline and border files.

  gshhg_to_outlines.py SHORE_CDL BORDER_CDL OUT

SHORE_CDL and BORDER_CDL are the text (CDL) that ncdump prints of
binned_GSHHS_l.nc and binned_border_l.nc (Debian's gmt-gshhg-low). Each
segment of a bin becomes one line of OUT: its kind (C coastline, L lake
shore, B national border) and its points in hundredths of a degree, the
first absolute, the others as differences, after dropping the points that
lie within Tolerance of the line through their neighbours.
"""
import re
import sys

TOLERANCE = 0.02  # degrees
KINDS = {1: 'C', 2: 'L'}
FILL = -32767


def read_cdl(path):
    """Variable name -> list of numbers, and the global attributes."""
    text = open(path, encoding='latin-1').read()
    data = text.split('\ndata:', 1)[1]
    values = {}
    for match in re.finditer(r'(\w+)\s*=\s*([^;]*);', data):
        # ncdump shows a value equal to the default fill value of shorts as "_".
        values[match.group(1)] = [FILL if v == '_' else int(v) for v in re.findall(r'-?\d+|_', match.group(2))]
    attributes = dict(re.findall(r'^\s*:(\w+) = "([^"]*)"', text, re.M))
    return values, attributes


def unsigned(value):
    return value + 65536 if value < 0 else value


def bin_corner(values, index):
    size = values['Bin_size_in_minutes'][0] / 60.0
    columns = values['N_bins_in_360_longitude_range'][0]
    return (index % columns) * size, 90.0 - (index // columns + 1) * size, size


def segments(values, point_count_of, kind_of):
    dx = values['Relative_longitude_from_SW_corner_of_bin']
    dy = values['Relative_latitude_from_SW_corner_of_bin']
    first_segment = values['Id_of_first_segment_in_a_bin']
    segment_counts = values['N_segments_in_a_bin']
    first_point = values['Id_of_first_point_in_a_segment']
    for index, (start, count) in enumerate(zip(first_segment, segment_counts)):
        west, south, size = bin_corner(values, index)
        scale = size / 65535.0
        for segment in range(start, start + count):
            kind = kind_of(segment)
            if kind is None:
                continue
            p = first_point[segment]
            n = point_count_of(segment)
            points = [(west + unsigned(dx[k]) * scale, south + unsigned(dy[k]) * scale) for k in range(p, p + n)]
            if len(points) >= 2:
                yield kind, points


def distance_to_line(point, a, b):
    (x, y), (x1, y1), (x2, y2) = point, a, b
    dx, dy = x2 - x1, y2 - y1
    length = (dx * dx + dy * dy) ** 0.5
    if length == 0:
        return ((x - x1) ** 2 + (y - y1) ** 2) ** 0.5
    return abs(dy * x - dx * y + x2 * y1 - y2 * x1) / length


def simplified(points):
    """Douglas-Peucker without recursion; the ends always stay."""
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        worst, where = 0.0, None
        for k in range(first + 1, last):
            d = distance_to_line(points[k], points[first], points[last])
            if d > worst:
                worst, where = d, k
        if where is not None and worst > TOLERANCE:
            keep[where] = True
            stack += [(first, where), (where, last)]
    return [p for p, kept in zip(points, keep) if kept]


def encoded(kind, points):
    cells = []
    for lon, lat in points:
        cell = (round(lon * 100) % 36000, round(lat * 100))
        if not cells or cell != cells[-1]:
            cells.append(cell)
    if len(cells) < 2:
        return None
    parts = [kind, f'{cells[0][0]},{cells[0][1]}']
    for (lon0, lat0), (lon1, lat1) in zip(cells, cells[1:]):
        step = lon1 - lon0
        if step > 18000:
            step -= 36000
        elif step < -18000:
            step += 36000
        parts.append(f'{step},{lat1 - lat0}')
    return ' '.join(parts)


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    shore, shore_attributes = read_cdl(argv[1])
    border, border_attributes = read_cdl(argv[2])
    shore_info = shore['Embedded_npts_levels_exit_entry_for_a_segment']
    border_levels = border['Hierarchial_level_of_a_segment']
    border_counts = border['N_points_for_a_segment']
    lines = []
    for kind, points in segments(shore, lambda s: shore_info[s] >> 9, lambda s: KINDS.get((shore_info[s] >> 6) & 7)):
        lines.append(encoded(kind, simplified(points)))
    for kind, points in segments(border, lambda s: border_counts[s], lambda s: 'B' if border_levels[s] == 1 else None):
        lines.append(encoded(kind, simplified(points)))
    version = shore_attributes.get('version', '?')
    header = [
        '# zentclog map outlines: coastlines (C), lake shores (L) and national borders (B).',
        '# Each line: the kind, then points "lon,lat" in 1/100 degree east and north, the first',
        '# absolute (lon 0..35999), each further one as the difference to the one before.',
        f'# From GSHHG {version}, low resolution (Debian package gmt-gshhg-low), simplified to',
        f'# {TOLERANCE} degrees: {shore_attributes.get("title", "")};',
        f'# {border_attributes.get("title", "")}. {shore_attributes.get("source", "")}.',
        '# GSHHG is distributed under the GNU Lesser General Public License, version 3 or later.',
    ]
    with open(argv[3], 'w', encoding='ascii', newline='\n') as out:
        out.write('\n'.join(header + [line for line in lines if line]) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
