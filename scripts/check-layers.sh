#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer above its own.
# Layers, bottom to top; formats and analysis stand side by side, and so do gui and cli.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

rank() {
  case "$1" in
    framework) echo 0 ;; resources) echo 1 ;; text) echo 2 ;; refdb) echo 3 ;;
    methods) echo 4 ;; items) echo 5 ;; peals) echo 6 ;;
    formats|analysis) echo 7 ;; book) echo 8 ;; app) echo 9 ;;
    gui|cli) echo 10 ;; *) echo -1 ;;
  esac
}

status=0
while IFS= read -r file; do
  rel="${file#"$src"/}"
  own="${rel%%/*}"
  ownRank=$(rank "$own")
  while IFS= read -r line; do
    inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    target="${inc%%/*}"
    if [ "$target" = "$inc" ]; then
      echo "$rel: includes \"$inc\" by bare name; include headers by their path from src/"
      status=1
      continue
    fi
    targetRank=$(rank "$target")
    [ "$targetRank" -lt 0 ] && continue
    if [ "$targetRank" -gt "$ownRank" ] || { [ "$targetRank" -eq "$ownRank" ] && [ "$target" != "$own" ]; } ||
       { [ "$own" = "cli" ] && [ "$target" = "app" ]; }; then
      echo "$rel: layer '$own' includes \"$inc\" from the layer above it, '$target'"
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

[ $status -eq 0 ] && echo "layering: every include goes down the layers"
exit $status
