# An import that cannot reach its first row changes nothing, settings file included,
# and says what is wrong with the file; a second import of a file posts nothing twice.
source "$(dirname "$0")/lib.bash"

expect_ok "create" bw roster create CLUB --holes 18
printf 'Lee,Ann,85,71.5,128,4/2/2025\nMoss,Bob,90,70.1,120,4/3/2025\n' >"$HOME_DIR/scores.csv"
MAP=last,first,score,rating,slope,date
expect_ok "first import" bw import CLUB "$HOME_DIR/scores.csv" --delimiter comma --map "$MAP"
expect_contains "first import" "2 golfers added"
SETTINGS="$HOME_DIR/XML/BW.imp"
[ -f "$SETTINGS" ] || fail "no settings file"
state() { md5sum "$SETTINGS" "$HOME_DIR/bwdata/CLUB.bwg" "$HOME_DIR/bwdata/CLUB.bws" "$HOME_DIR/bwdata/CLUB.bw5"; }
before=$(state)

: >"$HOME_DIR/empty.csv"
mkdir "$HOME_DIR/folder.csv"
# file | options | stderr text
while IFS='|' read -r file opts text; do
    eval "set -- $opts"
    expect_error "import $file $opts" "$text" bw import CLUB "$HOME_DIR/$file" "$@"
    [ "$before" = "$(state)" ] || fail "import $file $opts changed files"
done <<'CASES'
empty.csv|--delimiter tab|Select a valid file to import: 
empty.csv||holds no rows from row 1
folder.csv|--map last,first|is a folder
missing.csv|--map id|cannot be read
scores.csv|--map score,rating,slope --start-row 1|You must import the player's first and last name.
scores.csv|--start-row 9|holds no rows from row 9
CASES

# The same file again: every score is already in the history.
expect_ok "second import" bw import CLUB "$HOME_DIR/scores.csv"
expect_contains "second import" "2 scores already in the history skipped"
expect_ok "json" bw --json golfer list CLUB
grep -o '"totalScores":[0-9]*' <<<"$OUT" | sort -u | grep -qx '"totalScores":1' || fail "scores posted twice: $OUT"
expect_ok "allow duplicates" bw --json import CLUB "$HOME_DIR/scores.csv" --allow-duplicates
expect_contains "allow duplicates" '"scores":2,"scoresSkipped":0'
# The help lists the --map keys with the fields they name.
expect_ok "import help" bw import --help
expect_contains "keys listed" "first-last    FirstName LastName"
expect_contains "misc keys" "misc-number1..5"
finish
