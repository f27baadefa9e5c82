# The --help of view save, mark and import lists what they accept, and what it lists
# is accepted: every column key saves in a view, every criterion marks, every import
# field maps.
source "$(dirname "$0")/lib.bash"

expect_ok "roster" bw roster create CLUB --holes 18
expect_ok "golfer" bw golfer add CLUB --first Ann --last Lee --id 7 --misc-t1 locker

# Lines "  KEY   description" under the help's list heading.
listed() { sed -n "/$1/,/^\$/p" <<<"$OUT" | grep -E '^  [^ ]' | awk '{print $1}'; }

expect_ok "view help" bw view save --help
keys=$(listed "Column keys for --columns")
for k in IDNum MiscT1 Hcp5 SCORE#20 Hole#18 RecentNet; do
    grep -qxF -- "$k" <<<"$keys" || fail "view save --help lacks $k"
done
expect_ok "every key saves" bw view save ALL --columns "$(paste -sd, <<<"$keys")"
expect_contains "every key saves" "($(wc -l <<<"$keys") columns)"

expect_ok "mark help" bw mark --help
fields=$(listed "Criteria for --where")
[ "$(wc -l <<<"$fields")" = 16 ] || fail "mark --help lists $(wc -l <<<"$fields") criteria: $fields"
while read -r f; do
    value=".."
    case "$f" in gender) value=Men ;; flight) value=A ;; group) value=1 ;; esac
    expect_ok "criterion $f" bw mark CLUB --where "$f=$value"
done <<<"$fields"
expect_ok "misc criterion" bw mark CLUB --where "misc1=lock.."
expect_contains "misc criterion" "1 golfers selected to print"

expect_ok "import help" bw import --help
maps=$(listed "Fields for --map" | grep -v '^misc-')
[ "$(wc -l <<<"$maps")" -gt 30 ] || fail "import --help lists few fields: $maps"
printf 'x\n' >"$HOME_DIR/one.csv"
while read -r m; do
    # Each field is known to --map (the one-column mapping itself lacks the names).
    bw import CLUB "$HOME_DIR/one.csv" --delimiter comma --map "$m" >/dev/null 2>"$HOME_DIR/stderr"
    grep -qF "no import field named" "$HOME_DIR/stderr" && fail "import --map $m refused: $(cat "$HOME_DIR/stderr")"
done <<<"$maps"
finish
