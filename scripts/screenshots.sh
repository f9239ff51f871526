#!/usr/bin/env bash
# Pictures of the program's windows for the user's guide: writes the sample data set into
# a temporary folder, starts the program on it under Xvfb with its screenshot tour (the
# peal list, the single peal, the Peal Details dialog, the chooser on persons, the help
# window, an analysis and its chart) and saves a PNG of each into the folder given (doc/images by default).
# Builds the release build first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-doc/images}")"
bin="${CHIMELOG_BIN_DIR:-$PWD/build/release}"
if [ ! -x "$bin/chimelog" ] || [ ! -x "$bin/chimelog-sample" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target chimelog chimelog-sample
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$bin/chimelog-sample" "$data" >/dev/null
mkdir -p "$out"
# A settings folder of its own, so that the recent-file list of the user's runs stays as it is.
export XDG_CONFIG_HOME="$data/config"
xvfb-run -a -s "-screen 0 1280x800x24" "$bin/chimelog" --data-dir "$data" --screenshots "$out" "$data/sample.cg3"
