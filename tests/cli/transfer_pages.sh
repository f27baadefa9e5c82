# Page file sets for the website tools.
source "$(dirname "$0")/lib.bash"
PAGES="$HOME_DIR/FRData"
mkdir -p "$PAGES"
printf 'Club news\nLine two\n' > "$HOME_DIR/news.txt"

expect_ok "save" bw page save --folder "$PAGES" --name "Club News" --type text --text-file "$HOME_DIR/news.txt"
id=$(sed -n 's/^Saved \({[^}]*}\) .*/\1/p' <<<"$OUT")
[ ${#id} = 38 ] || fail "braced identifier expected: $OUT"
for ext in webs ssh sst txt ssf; do [ -f "$PAGES/$id.$ext" ] || fail "missing $id.$ext"; done
[ ! -e "$PAGES/$id.ssb" ] || fail "a text page has no .ssb"
grep -q "<onweb>N</onweb>" "$PAGES/$id.webs" || fail "onweb N"

expect_ok "list" bw page list --folder "$PAGES"
expect_contains "listed" "Club News"
expect_contains "type" "Text"
expect_error "exists" "with this name has already been saved" \
    bw page save --folder "$PAGES" --name "CLUB NEWS" --type text --text-file "$HOME_DIR/news.txt"
expect_ok "replace" bw page save --folder "$PAGES" --name "CLUB NEWS" --type text --text-file "$HOME_DIR/news.txt" --replace
expect_contains "same identifier" "$id"

# The page name is only a name: it never becomes a path.
expect_ok "odd name" bw page save --folder "$PAGES" --name "../../escape" --type text --text-file "$HOME_DIR/news.txt"
[ -z "$(find "$HOME_DIR" -name 'escape*')" ] || fail "a page name made a file"
expect_ok "delete" bw page delete --folder "$PAGES" --name "club news"
[ ! -e "$PAGES/$id.webs" ] || fail "deleted page still there"
expect_error "no folder" "no folder" bw page list --folder "$HOME_DIR/nope"
finish
