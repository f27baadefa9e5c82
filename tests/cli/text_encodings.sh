# Files written for people and other programs are UTF-8 unless --encoding cp1252 is
# asked for; page descriptions hold each text encoded once.
source "$(dirname "$0")/lib.bash"

NAME_UTF8="Müller, Zoë"
NAME_CP1252="$(printf 'M\xfcller, Zo\xeb')"
LAST_UTF8="Müller"
LAST_CP1252="$(printf 'M\xfcller')"
COURSE_UTF8="Château"
COURSE_CP1252="$(printf 'Ch\xe2teau')"

expect_ok "roster" bw roster create R --holes 18
expect_ok "course" bw course add "$COURSE_UTF8" --holes 18 --tee White,W,70.1,120,72.0,125
expect_ok "golfer" bw golfer add R --first "Zoë" --last "Müller" --id 5
expect_ok "score" bw score add R 5 --date 2026-05-01 --score 88 --course 1 --tee 1
expect_ok "report setup" bw report setup R 1 --defaults
expect_ok "view" bw view save V --columns IDNum,FirstName,LastName

# holds FILE TEXT: the file holds the bytes of TEXT.
holds() { grep -qaF -- "$2" "$1" || fail "$1 lacks $(printf '%q' "$2")"; }
valid_utf8() { iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1 || fail "$1 is not UTF-8"; }

# Each file kind in both encodings: the accented text appears in the one asked for.
D="$HOME_DIR"
while IFS='|' read -r what file utf8 cp1252 cmd; do
    eval "expect_ok \"\$what utf-8\" bw $cmd --out \"$D/$file\""
    valid_utf8 "$D/$file"
    holds "$D/$file" "${!utf8}"
    eval "expect_ok \"\$what cp1252\" bw $cmd --out \"$D/cp-$file\" --encoding cp1252"
    holds "$D/cp-$file" "${!cp1252}"
done <<CASES
report|report.txt|NAME_UTF8|NAME_CP1252|report build R 1
scores csv|scores.csv|COURSE_UTF8|COURSE_CP1252|export-scores R --all
scores txt|scores.txt|COURSE_UTF8|COURSE_CP1252|export-scores R --all
view tsv|view.tsv|LAST_UTF8|LAST_CP1252|view render R --view V --format tsv
CASES
expect_error "cp1252 html" "--encoding cp1252 is for --format tsv only" \
    bw view render R --format html --out "$D/view.html" --encoding cp1252
expect_error "unknown encoding" "--encoding must be utf-8 or cp1252" \
    bw export-scores R --all --out "$D/x.csv" --encoding latin9
[ -e "$D/x.csv" ] && fail "a refused encoding wrote the file"

# Nothing marked to print: the export says so and writes nothing.
expect_ok "unmark" bw mark R --none
expect_error "nothing marked" "no golfer is marked to print" \
    bw export-scores R --all --out "$D/none.csv"
[ -e "$D/none.csv" ] && fail "an export of nobody wrote a file"

# A page description holds the name once as UTF-8; listings give it back as typed.
mkdir -p "$D/pages"
printf 'Résumé\n' >"$D/page.txt"
PAGE="Résultats d'été"
expect_ok "page save" bw page save --folder "$D/pages" --name "$PAGE" --type text \
    --text-file "$D/page.txt" --comments "Über"
holds "$(ls "$D"/pages/*.webs)" "<name>$PAGE</name>"
holds "$(ls "$D"/pages/*.webs)" "<comments>Über</comments>"
expect_ok "page list" bw page list --folder "$D/pages"
expect_contains "listed as typed" "$PAGE"
expect_contains "comments as typed" "(Über)"
iconv -f UTF-8 -t UTF-8 <<<"$OUT" >/dev/null 2>&1 || fail "page list is not UTF-8"
expect_ok "page list json" bw --json page list --folder "$D/pages"
[ "$(jq -r '.[0].name' <<<"$OUT")" = "$PAGE" ] || fail "page list json name: $OUT"
expect_ok "page list cp1252" bw page list --folder "$D/pages" --encoding cp1252
grep -qaF "$(printf 'R\xe9sultats')" <<<"$OUT" || fail "page list cp1252: $OUT"
expect_ok "page delete by typed name" bw page delete --folder "$D/pages" --name "$PAGE"
ls "$D"/pages/*.webs >/dev/null 2>&1 && fail "the page was not deleted"

# A column header Windows-1252 cannot hold is saved with "?" and says so; one it
# can hold is saved without a word.
expect_ok "header without a form" bw view save HEADS --columns "IDNum:800:Łódź,FirstName:900:Prénom"
grep -qF 'Warning: the header of IDNum has characters without a Windows-1252 form; stored "?ód?"' \
    "$HOME_DIR/stderr" || fail "no header warning: $(cat "$HOME_DIR/stderr")"
grep -qF FirstName "$HOME_DIR/stderr" && fail "warning for a header Windows-1252 holds"
expect_ok "page name without a form" bw page save --folder "$D/pages" --name "Łódź" --type text \
    --text-file "$D/page.txt" --comments "Über"
grep -qF 'Warning: --name has characters without a Windows-1252 form; stored "?ód?"' \
    "$HOME_DIR/stderr" || fail "no page name warning: $(cat "$HOME_DIR/stderr")"
grep -qF -- "--comments" "$HOME_DIR/stderr" && fail "warning for comments Windows-1252 holds"
finish
