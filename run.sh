#!/usr/bin/env bash
# Installs what is missing, builds, and opens Chimelog on the sample data. The first run
# writes the sample data set (examples/make_sample.cpp) into a data folder of its own,
# outside the source tree; later runs open that folder again, with the changes made in it.
# CHIMELOG_SAMPLE_DIR names another folder.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
bin="$PWD/build/release"
if [ ! -x "$bin/chimelog" ]; then
  if [ -x "$bin/chimelog-cli" ]; then
    echo "The desktop program is not built (Qt 6 is missing); here is the command-line tool:"
    exec "$bin/chimelog-cli" --help
  fi
  echo "Built the core library and its tests; the desktop program is not built."
  exit 1
fi

data="${CHIMELOG_SAMPLE_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/chimelog/sample}"
if [ ! -f "$data/sample.cg3" ]; then
  echo "Writing the sample data set into $data"
  "$bin/chimelog-sample" "$data" >/dev/null
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  echo "No display: running under Xvfb"
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$bin/chimelog" --data-dir "$data" "$data/sample.cg3" "$@"
fi
exec "$bin/chimelog" --data-dir "$data" "$data/sample.cg3" "$@"
