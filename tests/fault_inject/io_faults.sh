# Every writing command of brackwell-cli, run again and again with its k-th
# write-side system call failing (k = 1, 2, ... until the call count of a clean run
# is passed), through the preloaded bw_fault_inject library. After each refused run:
#   - the exit code is not 0,
#   - stderr names the cause: "The disk is full (N MB free needed)" or the system's
#     text ("No space left on device") for ENOSPC, "Input/output error" for EIO,
#   - after a read-only command has opened every roster (which rolls a journal
#     back), every file of the program folder and of the output folder is byte for
#     byte as before the command or as after a clean run of it.
#
# Usage: io_faults.sh CLI PRELOAD_LIBRARY [CASE_NAME_PART]
#
# Run time: each case runs once per write-side call. Calls that every command makes
# the same way before it reaches its own work (the lock files, the repair markers
# and the system file of start-up, all of them in common code) are failed in the
# first case only; later cases start at the first call whose kind and file differ
# from that start-up sequence, as the first case's trace shows it (BW_FAULT_TRACE).
set -u
CLI="$1"
LIB="$2"
ONLY="${3:-}"
ROOT="$(mktemp -d)"
trap 'rm -rf "$ROOT"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}verify_asan_link_order=0"
export BW_FAULT_SEED=7
unset BRACKWELL_HOME
W="$ROOT/w"         # every run works here, so paths are the same in every run
FAILS=0
# Commands whose refused runs still leave files half changed; each is a known gap,
# reported as OPEN and not counted, until its writes become one action too. A
# listed command that passes is reported so that it is taken off the list.
OPEN_CASES=()
CASE_OPEN=0
CASE_FAILS=0
fail() {
    CASE_FAILS=$((CASE_FAILS + 1))
    if [ "$CASE_OPEN" = 1 ]; then echo "OPEN: $*" >&2; else echo "FAIL: $*" >&2; FAILS=$((FAILS + 1)); fi
}

bw() { "$CLI" --home "$W/home" "$@"; }

# Opens every roster with a read-only command, so a journal left by a refused
# command is applied before the files are compared.
settle() {
    local name
    bw roster list >/dev/null 2>&1
    for name in "$W"/home/bwdata/*.bw5; do
        [ -e "$name" ] || continue
        name="$(basename "$name" .bw5)"
        bw golfer list "$name" >/dev/null 2>&1
    done
}

# One line per file (and folder) under $W: its path and its checksum.
snapshot() {
    (cd "$W" && find . -type d | sort && find . \( -type f -o -type l \) -print0 | sort -z |
        xargs -0 -r sha1sum)
}

fresh() { rm -rf "$W" && cp -a "$1" "$W"; }

# The base world: a program folder with demo courses and a small roster, a text
# page and an import file, and an archive to restore.
BASE="$ROOT/base"
mkdir -p "$W/home" "$W/out" "$W/in"
bw demo --golfers 2 --scores 3 --seed 3 --until 2026-06-01 >/dev/null || { echo "demo failed"; exit 1; }
bw calc DEMO --date 2026-06-01 >/dev/null || { echo "calc failed"; exit 1; }
bw backup --out "$W/in" >/dev/null || { echo "backup failed"; exit 1; }
printf 'Last,First,Score,Rating,Slope,Date\nLee,Ann,85,70.5,125,5/1/2026\nMoss,Bob,92,71.0,130,5/2/2026\n' \
    >"$W/in/signup.csv"
printf 'Club news\r\n' >"$W/in/page.txt"
bw roster create OTHER --holes 18 >/dev/null
bw report setup DEMO 2 --defaults >/dev/null
mkdir -p "$W/pages"
bw page save --folder "$W/pages" --name Old --type text --text-file "$W/in/page.txt" >/dev/null
ARCHIVE="$(ls "$W"/in/*.tar.gz)"
cp -a "$W" "$BASE"

# name|command (words split on spaces; $W and $ARCHIVE expanded)
CASES=(
    'score add|score add DEMO 1001 --date 2026-05-20 --score 88 --yes'
    'score edit|score edit DEMO 1001 1 --score 91 --yes'
    'score delete|score delete DEMO 1001 1 --yes'
    'golfer add|golfer add DEMO --first Ann --last Lee'
    'golfer edit|golfer edit DEMO 1001 --first Bob'
    'golfer delete|golfer delete DEMO 1002 --yes'
    'calc|calc DEMO --date 2026-06-01'
    'calc golfer|calc DEMO --golfer 1001 --date 2026-06-01'
    'import|import DEMO $W/in/signup.csv --start-row 2 --delimiter comma --map last,first,score,rating,slope,date'
    'transfer copy|transfer --from DEMO --to OTHER --copy --all'
    'transfer move|transfer --from DEMO --to OTHER --move --id 1001'
    'roster create|roster create B --holes 18'
    'roster delete|roster delete OTHER --yes'
    'roster options|roster options DEMO --org-name Club --date 2026-06-01'
    'options|options DEMO --percent 90'
    'dues|dues DEMO --amount 10 --date 2026-06-01 --yes'
    'course add|course add Hill --holes 9F --tee Blue,B,35.0,120,36.0,122'
    'course edit|course edit 1 --city Brackwell'
    'tee edit|tee edit 1 1 --men-rating 70.1'
    'report setup|report setup DEMO 1 --title Handicaps'
    'report build|report build DEMO 2 --date 2026-06-01 --out $W/out/report.txt'
    'view save|view save Short --columns IDNum,FirstName'
    'page save|page save --folder $W/pages --name News --type text --text-file $W/in/page.txt'
    'export-scores|export-scores DEMO --out $W/out/scores.csv --all'
    'backup|backup --out $W/out'
    'restore|restore $ARCHIVE --yes'
    'demo|demo --roster SECOND --golfers 1 --scores 2 --seed 4 --until 2026-06-01'
)

# The ops of a run, one "kind path" per line (BW_FAULT_TRACE), for skipping the
# shared start-up calls.
STARTUP=""
runs=0
for entry in "${CASES[@]}"; do
    name="${entry%%|*}"
    [ -n "$ONLY" ] && [[ "$name" != *"$ONLY"* ]] && continue
    args="${entry#*|}"
    args="${args//\$W/$W}"
    args="${args//\$ARCHIVE/$ARCHIVE}"
    read -r -a argv <<<"$args"
    CASE_OPEN=0
    CASE_FAILS=0
    for open_case in "${OPEN_CASES[@]}"; do [ "$open_case" = "$name" ] && CASE_OPEN=1; done

    # A clean run: the after state, the number of calls and their trace.
    fresh "$BASE"
    : >"$ROOT/report"
    : >"$ROOT/trace"
    if ! BW_FAULT_REPORT="$ROOT/report" BW_FAULT_TRACE="$ROOT/trace" LD_PRELOAD="$LIB" \
        bw "${argv[@]}" >/dev/null 2>"$ROOT/stderr"; then
        fail "$name: the clean run failed: $(cat "$ROOT/stderr")"
        continue
    fi
    settle
    snapshot >"$ROOT/after"
    [ -n "${IO_FAULTS_KEEP:-}" ] && rm -rf "$IO_FAULTS_KEEP.after" && cp -a "$W" "$IO_FAULTS_KEEP.after"
    total="$(cut -d' ' -f1 "$ROOT/report")"
    fresh "$BASE"
    settle
    snapshot >"$ROOT/before"

    # Start-up calls already failed in an earlier case are skipped (temporary
    # files carry a random part in their names, left out here).
    first=1
    sed -i 's/\.[A-Za-z0-9]\{10\}\.tmp~$/.tmp~/' "$ROOT/trace"
    if [ -z "$STARTUP" ]; then
        STARTUP="$(awk '$2 !~ /(brackwell(-command)?\.lock|BWrepair\.dat(\.tmp~)?|BWSYSTEM\.FIL)$/ { exit } { print }' \
            "$ROOT/trace")"
    else
        first="$(paste -d'|' <(printf '%s\n' "$STARTUP") "$ROOT/trace" |
            awk -F'|' '$1 != $2 { print NR; exit } END { if (NR) print NR + 1 }' | head -1)"
        [ -n "$first" ] || first=1
    fi

    for ((k = first; k <= total; k++)); do
        errname=ENOSPC
        ((k % 3 == 0)) && errname=EIO
        fresh "$BASE"
        : >"$ROOT/report"
        BW_FAULT_AT=$k BW_FAULT_ERRNO=$errname BW_FAULT_REPORT="$ROOT/report" LD_PRELOAD="$LIB" \
            bw "${argv[@]}" >/dev/null 2>"$ROOT/stderr"
        rc=$?
        runs=$((runs + 1))
        fired="$(cut -d' ' -f2 "$ROOT/report")"
        if [ "$fired" != 1 ]; then
            fail "$name: call $k of $total was never reached"
            continue
        fi
        # A reading command goes on without the folder's lock files, as it does while
        # the program is open: it may succeed then, and must leave what a clean run leaves.
        call="$(sed -n "${k}p" "$ROOT/trace")"
        lockonly=0
        [[ "$call" == open\ *brackwell*.lock ]] && lockonly=1
        [ "$rc" -ne 0 ] || [ "$lockonly" = 1 ] ||
            fail "$name: call $k ($errname) failed but the command exited 0"
        if [ "$rc" -ne 0 ]; then
            if [ "$errname" = ENOSPC ]; then
                grep -qE 'The disk is full \([0-9]+ MB free needed\)|No space left on device|the disk is full' \
                    "$ROOT/stderr" ||
                    fail "$name: call $k ($errname): no cause in: $(cat "$ROOT/stderr")"
            else
                grep -qF 'Input/output error' "$ROOT/stderr" ||
                    fail "$name: call $k ($errname): no cause in: $(cat "$ROOT/stderr")"
            fi
        fi
        settle
        snapshot >"$ROOT/now"
        if ! cmp -s "$ROOT/now" "$ROOT/before" && ! cmp -s "$ROOT/now" "$ROOT/after"; then
            [ -n "${IO_FAULTS_KEEP:-}" ] && rm -rf "$IO_FAULTS_KEEP" && cp -a "$W" "$IO_FAULTS_KEEP"
            fail "$name: call $k ($errname) left files neither as before nor as after:
against before: $(diff "$ROOT/before" "$ROOT/now" | head -8)
against after: $(diff "$ROOT/after" "$ROOT/now" | head -8)"
        fi
    done
    echo "$name: calls $first..$total failed one at a time"
    if [ "$CASE_OPEN" = 1 ] && [ "$CASE_FAILS" = 0 ]; then
        fail "$name passes now: take it off OPEN_CASES"
        FAILS=$((FAILS + 1))
    fi
done

echo "$runs refused runs"
if [ "$FAILS" -gt 0 ]; then echo "$FAILS check(s) failed"; exit 1; fi
echo "all checks passed"
