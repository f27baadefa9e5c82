# report build --pdf: the built report printed into a PDF by the program's drawing
# code, one sheet per page, with no display; a file that cannot be written is an
# error.
source "$(dirname "$0")/lib.bash"
command -v pdfinfo >/dev/null || { echo "pdfinfo (poppler-utils) is missing"; exit 1; }

expect_ok "demo" bw demo --roster CLUB --golfers 120 --scores 20 --seed 5 --until 2026-10-01
expect_ok "setup" bw report setup CLUB 2 --title "Weekly Sheet"
expect_ok "build" bw --json report build CLUB 2 --date 2026-10-02 --pdf "$HOME_DIR/sheet.pdf"
pages=$(sed -n 's/.*"pages":\([0-9]*\).*/\1/p' <<<"$OUT")
[ "${pages:-0}" -ge 2 ] || fail "expected several pages, got '$pages'"
[ "$(pdfinfo "$HOME_DIR/sheet.pdf" | sed -n 's/^Pages:[[:space:]]*//p')" = "$pages" ] ||
    fail "the PDF does not have one sheet per page"
pdftotext "$HOME_DIR/sheet.pdf" - | grep -q "Weekly Sheet" || fail "the title is not in the PDF"

# No display and no platform named: the command still prints.
expect_ok "no display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$CLI" --home "$HOME_DIR" report build CLUB 2 --pdf "$HOME_DIR/again.pdf"
[ -s "$HOME_DIR/again.pdf" ] || fail "no PDF without a display"

expect_error "no such folder" "Error trying to print." bw report build CLUB 2 --pdf "$HOME_DIR/none/x.pdf"
[ -e "$HOME_DIR/none" ] && fail "a folder was made for the PDF"
finish
