#!/usr/bin/env bash
# Whole-process timings of brackwell-cli commands against their floor programs.
#
#   bench/floors/run_floors.sh BUILD_DIR [RUNS] [GOLFERS] [SCORES]
#
# BUILD_DIR holds src/cli/brackwell-cli and bench/floors/floor_* (a Release build);
# BRACKWELL_CLI names another brackwell-cli to time against the same floors.
# On a demo roster of GOLFERS golfers (10,000) with SCORES scores each (100) in a
# temporary program folder, each command and its floor run alternately RUNS times (5);
# where the floor claims the same bytes, its output is compared with cmp after every
# pair. Prints, per command, the medians of wall time, processor time (user + system)
# and peak memory of the command and of its floor, then the ratio command / floor of
# the median wall times. Writes of large files make wall times noisy on a busy
# machine; the processor times show how much of a difference is the program's own.
set -euo pipefail

build=${1:?usage: run_floors.sh BUILD_DIR [RUNS] [GOLFERS] [SCORES]}
runs=${2:-5}
golfers=${3:-10000}
scores=${4:-100}
cli="${BRACKWELL_CLI:-$build/src/cli/brackwell-cli}" # another brackwell-cli to time, if set
floors="$build/bench/floors"
for program in "$cli" "$floors"/floor_{calc,view,report,export,import}; do
  [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/bw-floors-XXXXXX")
trap 'rm -rf "$work"' EXIT
home="$work/home"
data="$home/bwdata"
mkdir -p "$home" "$work/out"
date=2026-06-30
bw() { "$cli" --home "$home" "$@"; }

echo "Roster: $golfers golfers x $scores scores (brackwell-cli demo), $runs runs of each"
bw demo --golfers "$golfers" --scores "$scores" --until "$date" >/dev/null
bw mark DEMO --all >/dev/null
# The stored handicaps are those of a finished run, as a club's roster holds them.
bw calc DEMO --date "$date" >/dev/null
bw report setup DEMO 2 --defaults >/dev/null
bw report setup DEMO 4 --defaults >/dev/null
bw report options DEMO 2 --check 1=1 --check 2=1 --check 3=1 --check 6=1 --check 8=1 \
  --check 9=1 --check 10=1 --scores 20 >/dev/null
bw report options DEMO 4 --scores 20 >/dev/null

# The import: 30,000 rows of ID, last name, first name and five scores with their
# ratings, slopes and dates, into an empty roster restored before every run.
import_file="$work/import.csv"
awk 'BEGIN {
  for (r = 1; r <= 30000; ++r) {
    line = (1000 + r) ",\"Last" r "\",First" (r % 97)
    for (k = 0; k < 5; ++k) line = line "," (72 + (r + k) % 25)
    for (k = 0; k < 5; ++k) line = line ",7" k ".4"
    for (k = 0; k < 5; ++k) line = line "," (113 + k * 4)
    for (k = 0; k < 5; ++k) line = line ",5/" (1 + k * 5) "/2026"
    printf "%s\r\n", line
  }
}' >"$import_file"
bw roster create IMP --holes 18 >/dev/null
mkdir -p "$work/empty"
cp "$data"/IMP.* "$work/empty/"
import_map="id,last,first,score,score,score,score,score,rating,rating,rating,rating,rating"
import_map+=",slope,slope,slope,slope,slope,date,date,date,date,date"
reset_import() {
  rm -f "$data"/IMP.*
  cp "$work/empty"/IMP.* "$data/"
}

# Runs "$@" with stdout to $1's file; sets ms (wall milliseconds), cpu (user + system
# milliseconds) and kb (peak memory).
timed() {
  local out=$1
  shift
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%M %U %S" -o "$work/rss" "$@" >"$out" 2>"$work/stderr" || {
    echo "failed: $*" >&2
    cat "$work/stderr" >&2
    exit 1
  }
  local end=$EPOCHREALTIME
  ms=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
  read -r kb user system <"$work/rss"
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.0f", (u + s) * 1000 }')
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The report's pages in page order, as one file.
pages() { find "$home" -maxdepth 1 -name 'PAGE*.TXT' | sort | xargs cat >"$1"; }

# compare LABEL SAME PREPARE ENGINE-COMMAND... -- FLOOR-COMMAND...
#   SAME: what must be the same bytes after each pair ("stdout", "file PATH" for the
#   output file at PATH, "pages" for the report pages, or "none").
compare() {
  local label=$1 same=$2 prepare=$3
  shift 3
  local engine=() floor=()
  while [ "$1" != "--" ]; do engine+=("$1"); shift; done
  shift
  floor=("$@")
  local et=() ft=() em=() fm=() ec=() fc=()
  for ((i = 1; i <= runs; ++i)); do
    # Alternate which goes first, so neither always finds the other's pages in cache.
    for who in $( ((i % 2)) && echo "engine floor" || echo "floor engine"); do
      $prepare
      if [ "$who" = engine ]; then
        timed "$work/engine.out" "${engine[@]}"
        et+=("$ms"); em+=("$kb"); ec+=("$cpu")
        [ "$same" = pages ] && pages "$work/engine.pages"
        [ "${same%% *}" = file ] && cp "${same#file }" "$work/engine.file"
      else
        timed "$work/floor.out" "${floor[@]}"
        ft+=("$ms"); fm+=("$kb"); fc+=("$cpu")
        [ "$same" = pages ] && pages "$work/floor.pages"
        [ "${same%% *}" = file ] && cp "${same#file }" "$work/floor.file"
      fi
    done
    case "$same" in
      stdout) cmp -s "$work/engine.out" "$work/floor.out" ;;
      pages) cmp -s "$work/engine.pages" "$work/floor.pages" && cmp -s "$work/engine.out" "$work/floor.out" ;;
      file*) cmp -s "$work/engine.file" "$work/floor.file" && cmp -s "$work/engine.out" "$work/floor.out" ;;
      *) true ;;
    esac || { echo "$label: the floor's output differs from the command's ($same)" >&2; exit 1; }
  done
  local e f ecpu fcpu
  e=$(median "${et[@]}")
  f=$(median "${ft[@]}")
  ecpu=$(median "${ec[@]}")
  fcpu=$(median "${fc[@]}")
  local checked=yes
  [ "$same" = none ] && checked="not compared"
  printf '%-26s %8.0f ms (cpu %5.0f) %7d KB | floor %7.0f ms (cpu %4.0f) %6d KB | cpu ratio %5.2f | same bytes: %s\n' \
    "$label" "$e" "$ecpu" "$(median "${em[@]}")" "$f" "$fcpu" "$(median "${fm[@]}")" \
    "$(awk -v a="$ecpu" -v b="$fcpu" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')" "$checked"
  awk -v l="$label" -v e="$e" -v f="$f" 'BEGIN { printf "%s: %.2f (goal: at most 2)\n", l, e / f }' \
    >>"$work/ratios"
}

noop() { :; }
out="$work/out"
: >"$work/ratios"
cli_home=("$cli" --home "$home")
compare "calc" none noop "${cli_home[@]}" calc DEMO --date "$date" -- \
  "$floors/floor_calc" "$home" DEMO "$date"
compare "view render --format tsv" "file $out/roster.tsv" noop \
  "${cli_home[@]}" view render DEMO --format tsv --out "$out/roster.tsv" -- \
  "$floors/floor_view" "$home" DEMO tsv "$out/roster.tsv"
compare "view render --format html" "file $out/roster.html" noop \
  "${cli_home[@]}" view render DEMO --format html --out "$out/roster.html" -- \
  "$floors/floor_view" "$home" DEMO html "$out/roster.html"
compare "report build 2" pages noop "${cli_home[@]}" report build DEMO 2 --date "$date" -- \
  "$floors/floor_report" "$home" DEMO 2 "$date"
compare "report build 4" pages noop "${cli_home[@]}" report build DEMO 4 --date "$date" -- \
  "$floors/floor_report" "$home" DEMO 4 "$date"
compare "export-scores --all" "file $out/scores.csv" noop \
  "${cli_home[@]}" export-scores DEMO --out "$out/scores.csv" --all -- \
  "$floors/floor_export" "$home" DEMO "$out/scores.csv"
compare "import 30,000 rows" stdout reset_import \
  "${cli_home[@]}" import IMP "$import_file" --delimiter comma --map "$import_map" -- \
  "$floors/floor_import" "$home" IMP "$import_file"
echo
cat "$work/ratios"
