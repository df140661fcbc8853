#!/usr/bin/env bash
# Renders assets/duck.png, 256 x 256 with a transparent background: the duck's body art with its
# hard hat on, placed as the symbol "Duck" in assets/main.json places them.
# Needs rsvg-convert (librsvg2-bin), ImageMagick and python3.
# Usage: tools/make-duck-png.sh
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in rsvg-convert convert python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "$(basename "$0"): $tool is missing; install the Debian packages librsvg2-bin imagemagick python3" >&2
        exit 1
    fi
done

size=256
scale=3 # picture pixels per stage pixel

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line per part, back to front: art file, then its artBox scaled and moved onto the picture.
python3 - "$size" "$scale" >"$work/parts" <<'EOF'
import json, sys
size, scale = int(sys.argv[1]), float(sys.argv[2])
duck = json.load(open("assets/main.json"))["symbols"]["Duck"]
hat = next(c for c in duck["children"] if c.get("name") == "hat")
parts = [(duck["art"], duck["artBox"]), (hat["art"], hat["artBox"])]
left = min(b[0] for _, b in parts)
top = min(b[1] for _, b in parts)
right = max(b[0] + b[2] for _, b in parts)
bottom = max(b[1] + b[3] for _, b in parts)
# centre the pair on the picture
ox = (size - (right - left) * scale) / 2 - left * scale
oy = (size - (bottom - top) * scale) / 2 - top * scale
for art, (x, y, w, h) in parts:
    print(art, round(w * scale), round(h * scale), round(ox + x * scale), round(oy + y * scale))
EOF

layers=()
n=0
while read -r art width height x y; do
    rsvg-convert -w "$width" -h "$height" "assets/$art" -o "$work/$n.png"
    layers+=("$work/$n.png" -geometry "$(printf '%+d%+d' "$x" "$y")" -composite)
    n=$((n + 1))
done <"$work/parts"

convert -size "${size}x$size" xc:none "${layers[@]}" -strip PNG32:assets/duck.png
echo "Wrote assets/duck.png"
