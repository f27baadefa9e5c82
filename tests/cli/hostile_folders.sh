# Hostile folder names, planted links, control characters from files, odd page file
# names, and readers beside writers.
source "$(dirname "$0")/lib.bash"

# --- A program folder whose name holds "?" and "*", beside the folder that name
# would collapse to.
for odd in 'club?data' 'club*data'; do
    ODD="$HOME_DIR/$odd" SIB="$HOME_DIR/clubdata"
    rm -rf "$ODD" "$SIB"
    expect_ok "odd create $odd" "$CLI" --home "$ODD" roster create CLUB --holes 18
    expect_ok "sibling create" "$CLI" --home "$SIB" roster create CLUB --holes 18
    touch "$SIB/BWrepair.dat" "$SIB/bwdata/BWrepair.dat"
    expect_ok "odd delete $odd" "$CLI" --home "$ODD" roster delete CLUB --yes
    [ -e "$ODD/bwdata/CLUB.bw5" ] && fail "$odd: its own roster was not deleted"
    [ -e "$SIB/bwdata/CLUB.bw5" ] || fail "$odd: the sibling folder's roster was deleted"
    [ -e "$SIB/BWrepair.dat" ] || fail "$odd: the sibling's repair marker was deleted"
    [ -e "$SIB/bwdata/BWrepair.dat" ] || fail "$odd: the sibling's data repair marker was deleted"
    [ -e "$ODD/BWrepair.dat" ] && fail "$odd: its own repair marker was left"
done

# --- Links planted where files are written.
expect_ok "create" bw roster create CLUB --holes 18
expect_ok "golfer" bw golfer add CLUB --first Ann --last Lee --id 7
expect_ok "score" bw score add CLUB 7 --date 2026-05-02 --score 90 --rating 72 --slope 113
SHARED="$HOME_DIR/shared" VICTIM="$HOME_DIR/victim.txt"
mkdir -p "$SHARED"
printf 'precious' >"$VICTIM"
ln -s "$VICTIM" "$SHARED/scores.csv.tmp~"
expect_ok "export beside a planted temporary link" bw export-scores CLUB --all --out "$SHARED/scores.csv"
[ "$(cat "$VICTIM")" = precious ] || fail "the export wrote through a planted link"
[ -f "$SHARED/scores.csv" ] && [ ! -L "$SHARED/scores.csv" ] || fail "the export is not a plain file"
grep -q "90" "$SHARED/scores.csv" || fail "the export lacks the score"

rm -f "$SHARED/scores.csv"
ln -s "$VICTIM" "$SHARED/scores.csv"
expect_error "export over a link out of its folder" "" bw export-scores CLUB --all --out "$SHARED/scores.csv"
[ "$(cat "$VICTIM")" = precious ] || fail "the export wrote through the file's link"

# A roster file linked out of the program folder is refused with a message, not opened.
mv "$HOME_DIR/bwdata/CLUB.bwg" "$HOME_DIR/elsewhere.bwg"
ln -s "$HOME_DIR/elsewhere.bwg" "$HOME_DIR/bwdata/CLUB.bwg"
before=$(md5sum <"$HOME_DIR/elsewhere.bwg")
expect_error "roster file linked outside" "CLUB.bwg is a link to a place outside its folder" \
    bw golfer add CLUB --first Bo --last Moss --id 8
[ "$before" = "$(md5sum <"$HOME_DIR/elsewhere.bwg")" ] || fail "a record was written through the link"
rm "$HOME_DIR/bwdata/CLUB.bwg"
mv "$HOME_DIR/elsewhere.bwg" "$HOME_DIR/bwdata/CLUB.bwg"

# The whole program folder may be a link: that keeps working.
ln -s "$HOME_DIR" "$HOME_DIR.link"
expect_ok "program folder through a link" "$CLI" --home "$HOME_DIR.link" golfer add CLUB --first Bo --last Moss --id 8
rm "$HOME_DIR.link"

# --- Control characters from files are shown as visible escapes.
ESC=$'\x1b'
printf 'ID,Last,First\r\n99,Evil%s[2J%s[31m,Eve\r\n' "$ESC" "$ESC" >"$HOME_DIR/evil.csv"
expect_ok "import" bw import CLUB "$HOME_DIR/evil.csv" --type Evil --start-row 2 --delimiter comma --qualifier double --map id,last,first
printf 'Last,First\r\nLee,Ann\r\nBad%s]0;title%s\\,\r\n' "$ESC" "$ESC" >"$HOME_DIR/evil2.csv"
expect_ok "import refusing a row" bw import CLUB "$HOME_DIR/evil2.csv" --type Evil2 --start-row 2 --delimiter comma --qualifier double --map last,first
grep -q "$ESC" <<<"$OUT" && fail "import printed a raw escape character"
expect_contains "import shows the refused row's cell" 'Last:Bad\x1b]0;title\x1b\'
expect_ok "golfer list" bw golfer list CLUB
grep -q "$ESC" <<<"$OUT" && fail "golfer list printed a raw escape character"
expect_contains "golfer list shows the escape" 'Evil\x1b[2J\x1b[31m'
expect_ok "golfer list json" bw --json golfer list CLUB
expect_contains "json escapes it itself" 'Evil\u001b[2J'

# --- A page whose file name holds spaces and dots is really deleted.
PAGES="$HOME_DIR/pages"
mkdir -p "$PAGES"
printf 'News\n' >"$HOME_DIR/news.txt"
expect_ok "page save" bw page save --folder "$PAGES" --name Odd --type text --text-file "$HOME_DIR/news.txt"
id=$(basename "$(ls "$PAGES"/*.webs)" .webs)
oddId="Old page v1.2 $id"
for f in "$PAGES/$id".*; do mv "$f" "$PAGES/$oddId.${f##*.}"; done
expect_ok "page delete odd file name" bw page delete --folder "$PAGES" --name Odd
expect_contains "page delete says so" "Deleted $oddId"
[ -z "$(ls "$PAGES")" ] || fail "page files left after delete: $(ls "$PAGES")"

# --- Readers share the folder's lock; a writer waits for them, then names the holder.
hold_as_reader() { flock -s "$HOME_DIR/brackwell.lock" flock -s "$HOME_DIR/brackwell-command.lock" sleep "$1"; }
hold_as_reader 2 &
holder=$!
sleep 0.3
expect_ok "reader beside a reader" bw golfer list CLUB
expect_ok "writer waits for a reader" bw score add CLUB 7 --date 2026-05-09 --score 91 --rating 72 --slope 113
# The writer ends only once the reader has let go, however slow the machine is.
kill -0 "$holder" 2>/dev/null && fail "the writer did not wait for the reader"
wait
hold_as_reader 6.5 &
sleep 0.3
expect_error "writer refused after waiting" "Another brackwell-cli command is using the program folder" \
    bw score add CLUB 7 --date 2026-05-10 --score 92 --rating 72 --slope 113
wait

# A real reader and writers started together: none is refused.
expect_ok "demo" bw demo --roster BIG --golfers 300 --scores 5 --seed 3
bw view render BIG --format tsv --out "$HOME_DIR/big.txt" >/dev/null 2>"$HOME_DIR/render.err" &
for d in 11 12 13 14 15 16; do
    expect_ok "score add $d beside a render" bw score add CLUB 7 --date 2026-06-$d --score 90 --rating 72 --slope 113
done
wait $! || fail "the render failed: $(cat "$HOME_DIR/render.err")"
expect_ok "scores" bw score list CLUB 7
for d in 11 12 13 14 15 16; do expect_contains "score of the $d" "06/$d/26"; done

finish
