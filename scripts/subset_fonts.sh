#!/usr/bin/env bash
# Regenerates the committed font subsets under content/fonts/ from Debian's Noto fonts.
#
# The build and the tests read only the committed subsets; this script is needed only when the
# string tables gain characters. It needs three Debian packages that scripts/setup.sh does not
# install:   apt-get install -y fonts-noto-core fonts-noto-cjk fonttools
#
# Each subset holds every character of the string tables under content/strings/ plus printable
# ASCII and the Latin-1 punctuation, digits and letters, so numbers and names typed in code render
# in every language. The CJK fonts ship as .ttc collections; the Japanese and Simplified Chinese
# faces are extracted by name, because stb_truetype reads one face at a time.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/fonts"
latin_src="${NOTO_SANS:-/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf}"
cjk_src="${NOTO_SANS_CJK:-/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc}"
# Debian's fonttools lives in the system Python; a virtualenv on PATH may lack it.
py=/usr/bin/python3
[ -x "$py" ] || py=python3

for f in "$latin_src" "$cjk_src"; do
  [ -f "$f" ] || { echo "subset_fonts: missing $f (apt-get install fonts-noto-core fonts-noto-cjk)" >&2; exit 1; }
done
command -v pyftsubset >/dev/null || { echo "subset_fonts: missing pyftsubset (apt-get install fonttools)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Every character of every string table, one file of text.
"$py" - "$root/content/strings" "$work/chars.txt" <<'PY'
import json, pathlib, sys
chars = set()
def walk(v):
    if isinstance(v, str): chars.update(v)
    elif isinstance(v, list):
        for x in v: walk(x)
    elif isinstance(v, dict):
        for k, x in v.items():
            if k != "comment": walk(x)
for p in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    walk(json.loads(p.read_text(encoding="utf-8")))
chars = {c for c in chars if c >= " "}
pathlib.Path(sys.argv[2]).write_text("".join(sorted(chars)), encoding="utf-8")
PY

# Printable ASCII and Latin-1 (U+00A0-U+00FF), plus the ellipsis and the typographic quotes.
base="U+0020-007E,U+00A0-00FF,U+2018-201D,U+2026"

face_index() {  # face_index FILE "Full Name"
  "$py" - "$1" "$2" <<'PY'
import sys
from fontTools.ttLib import TTCollection
for i, f in enumerate(TTCollection(sys.argv[1]).fonts):
    if f["name"].getDebugName(4) == sys.argv[2]:
        print(i); break
else:
    sys.exit("no face named " + sys.argv[2] + " in " + sys.argv[1])
PY
}

subset() {  # subset SOURCE OUTPUT [pyftsubset options...]
  local src="$1" dst="$2"; shift 2
  pyftsubset "$src" --text-file="$work/chars.txt" --unicodes="$base" \
    --layout-features='*' --no-hinting --desubroutinize --name-IDs='*' --output-file="$dst" "$@"
  echo "subset_fonts: $(basename "$dst") $(stat -c %s "$dst") bytes"
}

subset "$latin_src" "$out/NotoSans-Bold-subset.ttf"
subset "$cjk_src" "$out/NotoSansCJKjp-Bold-subset.otf" --font-number="$(face_index "$cjk_src" "Noto Sans CJK JP Bold")"
subset "$cjk_src" "$out/NotoSansCJKsc-Bold-subset.otf" --font-number="$(face_index "$cjk_src" "Noto Sans CJK SC Bold")"
