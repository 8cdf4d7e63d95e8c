#!/usr/bin/env bash
# The engine never includes game code, and the headless programs link no window library.
set -euo pipefail
src="$1"; shift
bad=$(grep -rnE '#include\s+"(core|game|levels|battle|weapons|inventory|progression|rewards|ui|fx|services|scenes|app)/' \
  "$src/engine" || true)
if [ -n "$bad" ]; then
  echo "src/engine includes game headers:"; echo "$bad"; exit 1
fi
bad=$(grep -rnE '#include\s+[<"](SDL|epoxy|GL/|imgui)' "$src/engine" --include='*.h' --include='*.cpp' \
  | grep -v "^$src/engine/render/" || true)
if [ -n "$bad" ]; then
  echo "window libraries used outside src/engine/render:"; echo "$bad"; exit 1
fi
for bin in "$@"; do
  [ -f "$bin" ] || continue
  if readelf -d "$bin" | grep -E 'NEEDED.*(SDL|libGL|libEGL|epoxy|imgui)'; then
    echo "$bin links a window library"; exit 1
  fi
done
echo "layering ok"
