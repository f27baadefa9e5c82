# Importing golfers and scores from delimited files end to end.
source "$(dirname "$0")/lib.bash"
DATA="$(cd "$(dirname "$0")/../data/transfer" && pwd)"

expect_ok "create" bw roster create CLUB --holes 18
expect_ok "ann" bw golfer add CLUB --first Ann --last Lee --sex F --id 7
expect_ok "bob" bw golfer add CLUB --first Bob --last Moss --id 8

expect_ok "first import" bw import CLUB "$DATA/signup.csv" --start-row 2 --delimiter comma --qualifier double \
    --map last,first,score,rating,slope,date
expect_contains "updated" "2 records updated"
expect_contains "added" "1 golfers added"
expect_contains "total" "3 records transfered"
expect_contains "refused row" "Cannot import record #4. First name and last name required.  First:             Last:Smith"
[ -f "$HOME_DIR/XML/BW.imp" ] || fail "settings file XML/BW.imp missing"
grep -q '^"Last name"' "$HOME_DIR/XML/BW.imp" || fail "settings file lacks the field of column 1"

expect_ok "scores" bw score list CLUB 7
expect_contains "ann's score" "85"
expect_ok "golfers" bw golfer list CLUB
expect_contains "new golfer" "O'Neil, Jr."

# A repeated import needs no options: the settings file of the type is used.
expect_ok "repeat" bw import CLUB "$DATA/signup.csv"
expect_contains "repeat updates" "3 records updated"
expect_contains "repeat adds none" "0 golfers added"

# CR-only line ends, a semicolon file with apostrophes, its own settings type.
printf "ID;Comment\r99;'new; by id'\r7;'for Ann'\r0;zero\r" > "$HOME_DIR/cr.txt"
expect_ok "cr file" bw import CLUB "$HOME_DIR/cr.txt" --type Club2 --start-row 2 --delimiter semicolon \
    --qualifier single --map id,comments
expect_contains "cr updated" "1 records updated"
expect_contains "cr added" "1 golfers added"
expect_contains "cr zero id" "Cannot import record #3. ID Number required."
[ -f "$HOME_DIR/XML/Club2.imp" ] || fail "settings file of type Club2 missing"

# The settings file holds one field line per data column, "(None)" for those not mapped;
# a hand-typed line that is a command-line key rather than a list entry maps nothing.
expect_ok "short map" bw import CLUB "$DATA/signup.csv" --type Short --start-row 2 --delimiter comma \
    --qualifier double --map last,first
[ "$(wc -l < "$HOME_DIR/XML/Short.imp")" = 11 ] || fail "Short.imp: one line per data column: $(cat "$HOME_DIR/XML/Short.imp")"
[ "$(tail -1 "$HOME_DIR/XML/Short.imp")" = $'"(None)"\r' ] || fail "Short.imp: unmapped columns stored as (None)"
printf '"CLUB"\r\n"x"\r\n2\r\n0\r\n"\x27\x27"\r\n"Last name"\r\n"First name"\r\n"score"\r\n"2"\r\n' > "$HOME_DIR/XML/Keys.imp"
expect_ok "scores before" bw score list CLUB 7
scoresBefore="$OUT"
expect_ok "stored keys" bw import CLUB "$DATA/signup.csv" --type Keys --allow-duplicates
expect_ok "ann's scores" bw golfer show CLUB 7
expect_ok "keys imported no score" bw score list CLUB 7
[ "$OUT" = "$scoresBefore" ] || fail "a stored key line imported a score: $OUT"
grep -q '^"score"' "$HOME_DIR/XML/Keys.imp" && fail "Keys.imp: a line the list does not hold is written back as (None)"

settings_before=$(md5sum "$HOME_DIR/XML/BW.imp")
expect_error "missing file" "Select a valid file to import" bw import CLUB "$HOME_DIR/none.csv" --start-row 5
[ "$settings_before" = "$(md5sum "$HOME_DIR/XML/BW.imp")" ] || fail "a failed import changed the settings file"
expect_error "no names" "You must import the player's first and last name." \
    bw import CLUB "$DATA/signup.csv" --map score,rating
expect_error "unsafe type" "--type holds letters" bw import CLUB "$DATA/signup.csv" --type ../x
expect_error "unknown field" "no import field named bogus" bw import CLUB "$DATA/signup.csv" --map bogus

# Binary junk (some of its lines start with 7) never blanks a name or breaks the roster.
bw import CLUB "$DATA/junk.bin" --map id,first,last >/dev/null 2>&1
expect_ok "roster still lists" bw golfer list CLUB
expect_contains "ann kept" "Lee"
finish
