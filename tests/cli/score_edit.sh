# score edit changes a stored score through score entry's rules: each box can be
# changed alone, the others keep their values, a new date moves the score, and a
# refused edit leaves the score files as they were.
source "$(dirname "$0")/lib.bash"

expect_ok "roster" bw roster create CLUB --holes 18
expect_ok "course" bw course add "Oak Hill" --holes 18 \
    --tee "White,W,70.1,125,72.3,128,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4" --tee "Blue,B,72.0,130,74.0,133"
expect_ok "golfer" bw golfer add CLUB --first Ann --last Lee --sex F --id 7 --index 10.0
expect_ok "away score" bw score add CLUB 7 --date 2026-05-09 --score 95 --rating 70.1 --slope 124 --type A
expect_ok "course score" bw score add CLUB 7 --date 2026-05-02 --score 97 --course 1 --tee 2

# position | options | JSON of the score after the edit
while IFS='|' read -r pos opts json; do
    # shellcheck disable=SC2086 # the options are words
    expect_ok "edit $pos $opts" bw --json score edit CLUB 7 "$pos" $opts
    expect_contains "edit $pos $opts" "$json"
done <<'CASES'
1|--score 88|{"position":1,"date":"2026-05-09","score":88,"course":0,"tee":1,"rating":70.1,"slope":124,"type":"A"
1|--type T|"score":88,"course":0,"tee":1,"rating":70.1,"slope":124,"type":"T"
1|--type r|"position":1,"date":"2026-05-09","score":88,"course":0,"tee":1,"rating":70.1,"slope":124,"type":""
1|--rating 71.5|"position":1,"date":"2026-05-09","score":88,"course":0,"tee":1,"rating":71.5,"slope":124
1|--slope 131|"rating":71.5,"slope":131
2|--tee 1|"position":2,"date":"2026-05-02","score":97,"course":1,"tee":1,"rating":72.3,"slope":128
2|--handicap 20|"tee":1,"rating":72.3,"slope":128,"type":"","handicap":20
2|--course 1 --tee 2|"course":1,"tee":2,"rating":74,"slope":133
2|--rating 69 --slope 118|"position":2,"date":"2026-05-02","score":97,"course":0,"tee":1,"rating":69,"slope":118
2|--handicap +2 --yes|"course":0,"tee":1,"rating":69,"slope":118,"type":"","handicap":-2
2|--yes --course 1 --tee 1 --holes 4,5,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4|"position":2,"date":"2026-05-02","score":73,"course":1,"tee":1
1|--date 2026-04-01|"position":2,"date":"2026-04-01","score":88
CASES

# Refusals: the message, and both score files untouched.
files=("$HOME_DIR/bwdata/CLUB.bwg" "$HOME_DIR/bwdata/CLUB.bws")
before=$(md5sum "${files[@]}")
while IFS='|' read -r pos opts text; do
    # shellcheck disable=SC2086
    expect_error "refuse $pos $opts" "$text" bw score edit CLUB 7 "$pos" $opts
done <<'CASES'
1|--score 19|You have NOT entered a correct Adjusted Gross Score. Score cannot be saved.
1|--score 150|Is score correct? You have entered an Adjusted Gross Score of 150.  Is this correct? (add --yes)
1|--date 04/01/2026|--date is not a date in the form YYYY-MM-DD
1|--date 1979-12-31|The date must be between 01/01/1980 and 12/31/2079.
1|--type X|--type must be one of R, T, A, I, P, TI, AI, C, CI
1|--tee 4|course 1 has no tee 4
1|--course 1 --rating 70|--rating and --slope are for the away course
2|--tee 1|--tee needs a course
2|--slope 54|Slope must be between 55 and 199
2|--rating 40 --yes|18 hole Rating is usually between 45 and 90
2|--rating 7O.1|--rating must be a number such as 70.1
1|--handicap abc|--handicap must be a course handicap
1|--tee 2 --holes 4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4|Cannot enter scorecard
1|--score 90 --holes 4|give --score or --holes, not both
3|--score 90|score position must be from 1 to 2
CASES
[ "$before" = "$(md5sum "${files[@]}")" ] || fail "a refused edit wrote the score files"
bw golfer add CLUB --first Bo --last Ng --id 8 >/dev/null
expect_error "golfer without scores" "the golfer has no scores" bw score edit CLUB 8 1 --score 90
expect_error "handicap only when editing" "unknown option --handicap" \
    bw score add CLUB 7 --date 2026-05-03 --score 90 --rating 70 --slope 113 --handicap 5

# An unusual score passes with --yes; a score box longer than three characters keeps
# its first three and says so.
expect_ok "unusual with yes" bw score edit CLUB 7 1 --score 150 --yes
expect_contains "unusual with yes" "  1  05/02/26  150"
expect_ok "long score box" bw score edit CLUB 7 1 --score 1234 --yes
grep -qF "Warning: --score is read from its first three characters; stored 123" "$HOME_DIR/stderr" ||
    fail "no warning for a cut score box: $(cat "$HOME_DIR/stderr")"
expect_contains "long score box" "  1  05/02/26  123"

# A score whose course was deleted since is kept as an away score with its rating
# and slope, and the command says so.
expect_ok "course deleted" bw course delete 1 --yes
expect_ok "edit on a deleted course" bw --json score edit CLUB 7 1 --score 99 --yes
grep -qF "Notice: course 1 is no longer in the course list" "$HOME_DIR/stderr" ||
    fail "no notice for a deleted course: $(cat "$HOME_DIR/stderr")"
expect_contains "edit on a deleted course" '{"position":1,"date":"2026-05-02","score":99,"course":0,"tee":1,"rating":72.3,"slope":128'
finish
