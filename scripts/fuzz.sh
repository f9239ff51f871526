#!/usr/bin/env bash
# Runs one fuzz target: scripts/fuzz.sh TARGET SECONDS (TARGET as in fuzz/<layer>/TARGET.cpp).
# It builds the target in the clang-asan preset when needed, fuzzes for the given time
# over the seeds and regressions, and fails on a crash, a hang, a leak or a sanitizer
# report, keeping the input that failed under the build folder.
# scripts/fuzz.sh --list prints the targets; --list-ready those without an open finding
# (fuzz/regressions/OPEN), naming the others on stderr.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CHIMELOG_FUZZ_BUILD:-$root/build/clang-asan}"
open_list="$root/fuzz/regressions/OPEN"
open_findings() { grep -v '^#' "$open_list" 2>/dev/null | awk 'NF { print $1 }' || true; }

if [ "${1:-}" = "--list" ] || [ "${1:-}" = "--list-ready" ]; then
  for f in "$root"/fuzz/*/*.cpp; do
    [ "$(basename "$(dirname "$f")")" = support ] && continue
    name=$(basename "$f" .cpp)
    if [ "$1" = "--list-ready" ] && open_findings | grep -q "^$name/"; then
      echo "fuzz $name: left out, open findings: $(open_findings | grep "^$name/" | tr '\n' ' ')" >&2
      continue
    fi
    echo "$name"
  done | sort
  exit 0
fi
if [ $# -ne 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS | --list" >&2
  exit 2
fi
target="$1"
seconds="$2"
binary="$build/fuzz/fuzz_$target"

if [ -z "${CHIMELOG_FUZZ_NO_BUILD:-}" ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    (cd "$root" && cmake --preset clang-asan >/dev/null)
  fi
  cmake --build "$build" --target "fuzz_$target" >/dev/null
fi
[ -x "$binary" ] || { echo "no fuzz target $target" >&2; exit 2; }

# New inputs go to a work folder, never into the seeds kept in the tree. The inputs
# that once failed start the run too, but for those still open.
work="$build/fuzz-work/$target"
mkdir -p "$work/corpus" "$work/artifacts"
rm -rf "$work/regressions" && mkdir -p "$work/regressions"
for f in "$root/fuzz/regressions/$target"/*; do
  [ -f "$f" ] || continue
  open_findings | grep -qx "$target/$(basename "$f")" || cp "$f" "$work/regressions/"
done
seeds=("$root/fuzz/corpus/$target" "$work/regressions")
# The readers' scratch files are many and small: keep them in memory when we can.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
dict=()
[ -f "$root/fuzz/corpus/$target.dict" ] && dict=(-dict="$root/fuzz/corpus/$target.dict")
log="$work/last-run.log"

status=0
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=512 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "${dict[@]}" "$work/corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?

runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -1)
if [ "$status" -ne 0 ]; then
  echo "fuzz $target: FAILED after ${runs:-?} runs (exit $status); log: $log" >&2
  grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|    #[0-9]+ )' "$log" | head -40 >&2 || tail -40 "$log" >&2
  ls "$work/artifacts" >&2
  exit 1
fi
echo "fuzz $target: ${runs:-?} runs in ${seconds}s, no failure"
