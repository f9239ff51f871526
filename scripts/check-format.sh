#!/usr/bin/env bash
# Fails when a C++ file of the tree does not follow the repository's .clang-format,
# naming each such file and the first place clang-format would change.
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(find src tests fuzz bench examples -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
report=$(clang-format --dry-run "${files[@]}" 2>&1)
if [ -n "$report" ]; then
  # One line per file: clang-format's first complaint about it.
  grep -E '^[^ ].*: (warning|error):' <<<"$report" | awk -F: '!seen[$1]++' |
    sed -E 's/^([^:]+):([0-9]+):[0-9]+: .*/\1:\2: does not follow .clang-format (clang-format -i \1)/'
  exit 1
fi
echo "formatting: all ${#files[@]} C++ files follow .clang-format"
