#!/usr/bin/env bash
# Installs what is missing, builds with clang and the sanitizers, runs every test and
# then each fuzz target for 20 seconds, two at a time.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset clang-asan >/dev/null
cmake --build --preset clang-asan -j "$jobs"
ctest --preset clang-asan -j "$jobs"
scripts/fuzz.sh --list-ready | CHIMELOG_FUZZ_NO_BUILD=1 xargs -P 2 -I{} scripts/fuzz.sh {} "${CHIMELOG_FUZZ_SECONDS:-20}"
