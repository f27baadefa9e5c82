# Views, the main grid's rows as a file, and marking golfers to print, end to end.
source "$(dirname "$0")/lib.bash"

expect_ok "demo" bw demo --roster CLUB --golfers 12 --scores 3 --seed 7

# The default view, in the roster's sort order, as tab-delimited text.
expect_ok "render default" bw view render CLUB --format tsv --out "$HOME_DIR/list.txt"
expect_contains "render default" "12 golfers written to"
head -1 "$HOME_DIR/list.txt" | grep -qF $'Print?\tID#\tName\tIndex\tHcp\tHome Phone\tWork Phone\tNew Scores\tSeason Scores\tTotal Scores\tGroup\r' \
    || fail "default view header line: $(head -1 "$HOME_DIR/list.txt")"
[ "$(wc -l <"$HOME_DIR/list.txt")" = 13 ] || fail "default view should have 12 golfer lines and a header"

# A saved view: columns, widths and headers; the header's <L> becomes a line break
# (a space in text); rows sorted by the roster's keys (column 1 = Name here).
expect_ok "save view" bw view save "Scores" --columns "LFName:2000,SCORE#01,SCORE#02:500:Second<L>Score,Sex" --frozen 1
expect_ok "list views" bw view list
expect_contains "list views" "Scores"
expect_ok "render view" bw view render CLUB --view Scores --format tsv --out "$HOME_DIR/scores.txt"
head -1 "$HOME_DIR/scores.txt" | grep -qF $'Name\t#1\tSecond Score\tGender\r' || fail "saved view header: $(head -1 "$HOME_DIR/scores.txt")"
tail -n +2 "$HOME_DIR/scores.txt" | cut -f1 >"$HOME_DIR/names"
sort -f -c "$HOME_DIR/names" 2>/dev/null || fail "rows are not in name order: $(tr '\n' '|' <"$HOME_DIR/names")"
grep -qE $'^[^\t]+\t[0-9]+[TCAPI*]*\t' "$HOME_DIR/scores.txt" || fail "score cells missing"

# The show filter.
expect_ok "ladies" bw view render CLUB --view Scores --filter ladies --format tsv --out "$HOME_DIR/ladies.txt"
tail -n +2 "$HOME_DIR/ladies.txt" | cut -f4 | grep -qv '^F' && fail "a man in the ladies' list"
men=$(tail -n +2 "$HOME_DIR/scores.txt" | cut -f4 | grep -c '^M')
expect_ok "men" bw view render CLUB --view Scores --filter men --format tsv --out "$HOME_DIR/men.txt"
[ "$(($(wc -l <"$HOME_DIR/men.txt") - 1))" = "$men" ] || fail "men only: wrong number of rows"

# HTML and workbook files.
expect_ok "html" bw view render CLUB --view Scores --format html --out "$HOME_DIR/list.htm"
grep -qF "<th" "$HOME_DIR/list.htm" || fail "html has no heading cells"
expect_ok "xlsx" bw view render CLUB --format xlsx --out "$HOME_DIR/list.xlsx"
[ "$(head -c 2 "$HOME_DIR/list.xlsx")" = "PK" ] || fail "xlsx is not a zip container"

expect_error "unknown view" "no view named Nope" bw view render CLUB --view Nope --format tsv --out "$HOME_DIR/x.txt"
cp "$HOME_DIR/bwdata/Scores.lt1" "$HOME_DIR/Outside.lt1"
expect_error "view outside the data folder" "no view named ../Outside" bw view render CLUB --view ../Outside --format tsv --out "$HOME_DIR/x.txt"
expect_error "bad format" "--format must be tsv, html or xlsx" bw view render CLUB --format pdf --out "$HOME_DIR/x.pdf"
expect_error "bad key" "no column named Shoe" bw view save "Bad" --columns "LFName,Shoe"
expect_error "bad name" "letters, digits and spaces" bw view save "../x" --columns "LFName"
expect_error "quote in header" "double quote" bw view save "Q" --columns 'LFName:900:Say "hi"'
[ -f "$HOME_DIR/bwdata/Bad.lt1" ] && fail "a refused view was written"

# Marking to print.
expect_ok "none" bw mark CLUB --none
expect_contains "none" "0 golfers selected to print"
expect_ok "all" bw mark CLUB --all
expect_contains "all" "12 golfers selected to print"
ladies=$(tail -n +2 "$HOME_DIR/ladies.txt" | wc -l)
expect_ok "ladies only" bw mark CLUB --where gender=ladies
expect_contains "ladies only" "$ladies golfers selected to print"
expect_ok "not ladies" bw mark CLUB --where Gender=Ladies --not
expect_contains "not ladies" "$men golfers selected to print"
expect_ok "keep marks" bw mark CLUB --where gender=ladies --keep-marks
expect_contains "keep marks" "$ladies golfers selected to print"
expect_ok "render marks" bw view render CLUB --format tsv --out "$HOME_DIR/marks.txt"
[ "$(tail -n +2 "$HOME_DIR/marks.txt" | cut -f1 | grep -c '^Yes$')" = 12 ] || fail "kept marks were cleared"
expect_ok "since" bw mark CLUB --since 2079-12-31
expect_contains "since" "0 golfers selected to print"
expect_error "two modes" "exactly one of" bw mark CLUB --all --none
expect_error "bad field" "no selection field named Shoe" bw mark CLUB --where Shoe=9
expect_error "bad flight" "Flight must be one letter" bw mark CLUB --where flight=AB

finish
