#!/usr/bin/env bash
# Installs the Debian packages that building, testing, running and benchmarking
# Chimelog need; only the missing ones are installed. Works as root or through sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config     # the build
  libgtest-dev libgmock-dev            # the unit tests
  libcli11-dev                         # chimelog-cli's arguments
  libicu-dev                           # Unicode texts: normalising, folding, code pages
  qt6-base-dev libgl-dev               # the desktop program
  qt6-charts-dev libqt6opengl6-dev     # its charts (Qt Charts needs the OpenGL module)
  libx11-dev                           # the lock-key lights of its status bar
  tango-icon-theme                     # its toolbar's pictures
  xvfb xauth fonts-dejavu-core         # the desktop program without a screen
  libbenchmark-dev libsqlite3-dev      # the benchmarks and their peer
  sqlite3                              # the whole-process benchmark's peer
  clang libclang-rt-14-dev             # fuzzing and the sanitizers' runtime
  llvm                                 # llvm-symbolizer: sanitizer reports with file and line
  libexpat1-dev                        # the performance XML and methods library imports (streaming readers)
  clang-format                         # the formatting check among the tests
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
