#!/bin/sh
# The GSHHG converter on two small hand-made CDL files: bins, levels, the
# fill value ncdump writes as "_", simplification and the differences.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
python3 "$here/../../../tools/gshhg_to_outlines/gshhg_to_outlines.py" "$here/shore_small.cdl" "$here/border_small.cdl" "$out"
lines="$(grep -v '^#' "$out")"
# Bin 0 is 0..10 E, 80..90 N. Its segment 0 (level 1, 3 points): (0, 80),
# (5, 80.0024) dropped as within 0.02 degrees of the line, and (5.0002, 80)
# from the fill value "_" (32769/65535 of the bin); segment 1 (level 2) at
# 81 N. Bin 1 (10..20 E) has a border of level 1, kept, and one of level 2.
expected="C 0,8000 500,0
L 2,8100 1,0
B 1000,8000 1000,0"
if [ "$lines" != "$expected" ]; then
  echo "got:"; echo "$lines"; echo "expected:"; echo "$expected"; exit 1
fi
grep -q "GSHHG 9.9.9" "$out"
grep -q "Lesser General Public License" "$out"
echo "gshhg_converter: 3 outlines as expected"
