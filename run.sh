#!/usr/bin/env bash
# Installs what is missing, builds, and opens Chimelog on the sample data.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
bin=build/release
sample="$PWD/examples"
if [ -x "$bin/chimelog" ]; then
  cd "$sample"
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    echo "No display: running under Xvfb"
    exec xvfb-run -a "$OLDPWD/$bin/chimelog" "$@"
  fi
  exec "$OLDPWD/$bin/chimelog" "$@"
elif [ -x "$bin/chimelog-cli" ]; then
  echo "The desktop program is not built yet; here is the command-line tool:"
  exec "$bin/chimelog-cli" --help
else
  echo "Built the core library and its tests; neither the desktop program nor chimelog-cli exists yet."
  echo "Run ./test.sh to build and run the tests."
fi
