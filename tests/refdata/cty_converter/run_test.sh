#!/bin/sh
# The converter's test; skipped (77) where Python 3 is missing.
export PYTHONDONTWRITEBYTECODE=1
command -v python3 >/dev/null 2>&1 || { echo "python3 missing: skipped"; exit 77; }
exec python3 "$(dirname "$0")/test_cty_to_eu_cty.py" "$@"
