#!/usr/bin/env bash
# Whole processes: chimelog-cli's commands against the sqlite3 tool doing the same job
# on the same data, each pair run in turn (program, peer, program, peer, ...), and the
# medians and the median of the pairs' ratios printed as a Markdown table.
#
#   bench/whole_process.sh [--sizes 10000,100000,300000] [--runs 5] [--warmups 1] [--build DIR] [--data DIR]
#
# At 1,000,000 and 3,000,000 peals `--runs 3` finishes in reasonable time (the imports
# take minutes a run there); `--warmups 0` drops the untimed first run of each pair.
#
# The data sets are the benchmark's own (chimelog-bench --generate-only): the book, its
# lists, the SGML file of the same peals and the SQLite peer's database of them. Needs
# the Release build (chimelog-cli, chimelog-bench) and the sqlite3 command-line tool.
set -euo pipefail

sizes=10000,100000,300000
runs=5
warmups=1
build=build/release
data="$(dirname "$(mktemp -u)")/chimelog-bench"  # where chimelog-bench keeps them
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --warmups) warmups="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --data) data="$2"; shift 2 ;;
    *) echo "usage: $0 [--sizes N,N] [--runs N] [--warmups N] [--build DIR] [--data DIR]" >&2; exit 2 ;;
  esac
done

cli="$build/chimelog-cli"
[ -x "$cli" ] || cli="$(find "$build" -name chimelog-cli -type f -perm -u+x | head -n 1)"
bench="$build/bench/chimelog-bench"
for tool in "$cli" "$bench"; do
  [ -n "$tool" ] && [ -x "$tool" ] || { echo "missing $tool: build the release preset first" >&2; exit 1; }
done
command -v sqlite3 >/dev/null || { echo "sqlite3 is missing: run scripts/install-deps.sh" >&2; exit 1; }
cli="$(realpath "$cli")"
bench="$(realpath "$bench")"

"$bench" --generate-only --sizes="$sizes" --data="$data" >/dev/null
data="$(realpath "$data")"  # the import runs in a folder of its own

now() { date +%s%N; }

# One timed run of a command given as one shell string, after its untimed setup.
run_once() {  # setup command
  eval "$1"
  local t0 t1
  t0=$(now)
  eval "$2" >/dev/null 2>&1 || { echo "failed: $2" >&2; exit 1; }
  t1=$(now)
  echo $((t1 - t0))
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ms() { awk -v n="$1" 'BEGIN { printf "%.1f ms", n / 1e6 }'; }

# A pair: the program's command and the peer's, alternated, after the warm-up runs of
# each. With a limit the budget is the ratio at most that at every size; without one,
# the peer's budget below.
pair() {  # label setup program_command peer_command [limit]
  local label="$1" setup="$2" a="$3" b="$4" limit="${5:-}" i ta tb
  local as=() bs=() rs=()
  for ((i = 0; i < warmups; i++)); do
    run_once "$setup" "$a" >/dev/null
    run_once "$setup" "$b" >/dev/null
  done
  for ((i = 0; i < runs; i++)); do
    ta=$(run_once "$setup" "$a")
    tb=$(run_once "$setup" "$b")
    as+=("$ta"); bs+=("$tb")
    rs+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.4f", a / b }')")
  done
  local ma mb mr
  ma=$(printf '%s\n' "${as[@]}" | median)
  mb=$(printf '%s\n' "${bs[@]}" | median)
  mr=$(printf '%s\n' "${rs[@]}" | median)
  # The budget: from 300,000 peals up at least twice as fast as the peer; below that,
  # where start-up dominates, within 10 ms of it.
  printf '| %s | %s | %s | %.2f | %s |\n' "$label" "$(ms "$ma")" "$(ms "$mb")" "$mr" \
    "$(awk -v r="$mr" -v a="$ma" -v b="$mb" -v n="$size" -v limit="$limit" 'BEGIN {
        if (limit != "") print (r <= limit ? "met (at most " limit "×)" : "not met (at most " limit "×)");
        else if (n >= 300000) print (r <= 0.5 ? "met" : "not met");
        else print (a - b <= 10e6 ? "met" : "not met") }')"
}

for size in ${sizes//,/ }; do
  folder="$(dirname "$(find "$data/$size-seed1" -name peals.cg3 | head -n 1)")"
  book="$folder/peals.cg3"
  sgml="$folder/peals.sgm"
  db="$folder/peer.db"
  work="$(mktemp -d)"
  # A copy of the lists for the commands that write (the import); the kept data set
  # stays as it was made.
  mkdir -p "$work/lists"
  # The peer's import: the same peals as CSV files, one a table (written before the
  # clock), read by the tool's CSV import into a new database in one transaction, the
  # indexes built after the rows.
  for table in persons peals ringers notes; do sqlite3 -csv "$db" "SELECT * FROM $table" >"$work/$table.csv"; done
  {
    sqlite3 "$db" .schema | grep -v '^CREATE INDEX'
    echo 'BEGIN;'
    for table in persons peals ringers notes; do echo ".import --csv '$work/$table.csv' $table"; done
    sqlite3 "$db" .schema | grep '^CREATE INDEX'
    echo 'COMMIT;'
  } >"$work/import.sql"
  ringer="$(sqlite3 "$db" 'SELECT person FROM ringers GROUP BY person ORDER BY COUNT(*) DESC LIMIT 1 OFFSET 10')"
  fresh_lists="rm -rf '$work/lists' '$work/new.cg3' '$work/new.db' && mkdir '$work/lists' && find '$folder' -maxdepth 1 -type f ! -name '.*' ! -name 'peals.*' ! -name '*.db' ! -name '*.xml' ! -name '*.out' ! -name '*.cg3' ! -name '*.eq3' -exec cp {} '$work/lists/' ';'"
  q="sqlite3 '$db'"
  rows="SELECT p.id, p.date, p.tower, p.method, p.changes, p.time, (SELECT group_concat(s.initials || ' ' || s.surname, '; ') FROM ringers r JOIN persons s ON s.id = r.person WHERE r.peal = p.id) FROM peals p ORDER BY p.date, p.dayseq"
  texts="SELECT p.id, p.date, p.tower, p.method, p.changes, p.time, (SELECT group_concat(s.initials || ' ' || s.surname, '; ') FROM ringers r JOIN persons s ON s.id = r.person WHERE r.peal = p.id), (SELECT group_concat(n.text, ' ') FROM notes n WHERE n.peal = p.id) FROM peals p ORDER BY p.date, p.dayseq"

  echo
  echo "### $size peals (book $(du -h "$book" | cut -f1), $runs paired runs after $warmups warm-up, medians)"
  echo
  echo "| command / the peer's job | chimelog-cli | sqlite3 | ratio (median of pairs) | budget |"
  echo "|---|---:|---:|---:|---|"
  pair "show --title (the load) / every row read" ":" \
    "'$cli' --data-dir '$folder' show '$book' --title" \
    "$q 'SELECT COUNT(*), SUM(date), SUM(tower), SUM(method), SUM(changes) FROM peals; SELECT COUNT(*), SUM(person) FROM ringers; SELECT COUNT(*), SUM(LENGTH(text)) FROM notes'"
  pair "show --title (the load) / reading the book file (cat)" ":" \
    "'$cli' --data-dir '$folder' show '$book' --title" \
    "cat '$book'" 10
  pair "export peal-table (CSV) / peals with ringers' names as CSV" ":" \
    "'$cli' --data-dir '$folder' export '$book' --format peal-table --output '$work/out.csv'" \
    "$q -csv \"$rows\" >'$work/peer.csv'"
  pair "export rw / peals with names and notes" ":" \
    "'$cli' --data-dir '$folder' export '$book' --format rw --output '$work/out.rw'" \
    "$q \"$texts\" >'$work/peer.txt'"
  pair "export html / the same as HTML" ":" \
    "'$cli' --data-dir '$folder' export '$book' --format html --output '$work/out.htm'" \
    "$q -html \"$texts\" >'$work/peer.htm'"
  pair "analyse --by ringer / ringer totals with names" ":" \
    "'$cli' --data-dir '$folder' analyse '$book' --by ringer" \
    "$q \"SELECT s.initials, s.surname, t.* FROM (SELECT r.person AS person, SUM(p.hand = 0) AS tower, SUM(p.hand <> 0) AS hand, SUM(p.changes), SUM(p.time) FROM ringers r JOIN peals p ON p.id = r.peal WHERE p.invalid = 0 GROUP BY r.person) t JOIN persons s ON s.id = t.person ORDER BY t.tower + t.hand DESC, s.surname\""
  pair "analyse --by tower / GROUP BY tower" ":" \
    "'$cli' --data-dir '$folder' analyse '$book' --by tower" \
    "$q 'SELECT tower, SUM(hand = 0), SUM(hand <> 0) FROM peals WHERE invalid = 0 GROUP BY tower ORDER BY 2 + 3 DESC'"
  pair "analyse --by method / GROUP BY method" ":" \
    "'$cli' --data-dir '$folder' analyse '$book' --by method" \
    "$q 'SELECT method, SUM(hand = 0), SUM(hand <> 0) FROM peals WHERE invalid = 0 GROUP BY method ORDER BY 2 + 3 DESC'"
  pair "import sgml into full lists / CSV import of the four tables, indexes after" "$fresh_lists" \
    "cd '$work' && '$cli' --data-dir '$work/lists' import sgml '$sgml' '$work/new.cg3'" \
    "sqlite3 '$work/new.db' <'$work/import.sql'"
  pair "lists show persons / persons in search order" ":" \
    "'$cli' --data-dir '$folder' lists show persons" \
    "$q 'SELECT initials, surname, firstnames, title, suffix FROM persons ORDER BY search, id'"
  pair "export peal-table --select ringer / JOIN of the ringer's peals" ":" \
    "'$cli' --data-dir '$folder' export '$book' --format peal-table --select ringer --key $ringer --output '$work/sel.csv'" \
    "$q -csv \"SELECT p.* FROM ringers r JOIN peals p ON p.id = r.peal WHERE r.person = $ringer ORDER BY p.date, p.dayseq\" >'$work/sel.csv'"
  rm -rf "$work"
done
