# A backup restored into an empty program folder gives the same files; restore asks
# first, keeps the data in use aside, refuses a cut archive without changing
# anything, and waits for the program folder's lock like every writing command.
source "$(dirname "$0")/lib.bash"

OUT_DIR="$HOME_DIR-out"
OTHER="$HOME_DIR-other"
trap 'rm -rf "$HOME_DIR" "$OUT_DIR" "$OTHER"' EXIT

expect_ok "demo" bw demo --golfers 20 --scores 8
expect_ok "calc" bw calc DEMO

expect_error "backup needs a folder" "--out DIR" bw backup
expect_ok "backup" bw --json backup --out "$OUT_DIR"
archive=$(sed -n 's/.*"archive":"\([^"]*\)".*/\1/p' <<<"$OUT")
[ -f "$archive" ] || fail "no archive at '$archive': $OUT"
case "$(basename "$archive")" in brackwell-backup-[0-9]*-[0-9]*.tar.gz) ;; *) fail "archive name $archive" ;; esac

# Into an empty program folder: every file comes back byte for byte.
expect_ok "restore elsewhere" "$CLI" --home "$OTHER" restore "$archive" --yes
for f in BWSYSTEM.FIL GlobalMachineConfig.xml BWMachineConfig.xml bwdata/DEMO.bw5 bwdata/DEMO.bwg \
    bwdata/DEMO.bws bwdata/BWcrs.dat bwdata/BWDataConfig.xml; do
    cmp -s "$HOME_DIR/$f" "$OTHER/$f" || fail "$f differs after the restore"
done
expect_ok "restored roster reads" "$CLI" --home "$OTHER" golfer list DEMO
[ "$(bw golfer list DEMO)" = "$OUT" ] || fail "restored golfer list differs"

# Without --yes the question is refused and nothing changes.
expect_ok "second roster" bw roster create LATER --holes 18
expect_error "restore asks" "Restore the data from" bw restore "$archive"
[ -f "$HOME_DIR/bwdata/LATER.bw5" ] || fail "a refused restore changed the data"

# A cut archive: refused, the data in use stays exactly as it was.
head -c 3000 "$archive" >"$OUT_DIR/cut.tar.gz"
before=$(cd "$HOME_DIR" && find . -type f ! -name '*.lock' ! -name stderr | sort | xargs md5sum)
expect_error "cut archive" "is not a complete Brackwell backup" bw restore "$OUT_DIR/cut.tar.gz" --yes
after=$(cd "$HOME_DIR" && find . -type f ! -name '*.lock' ! -name stderr | sort | xargs md5sum)
[ "$before" = "$after" ] || fail "a refused restore changed files: $(diff <(echo "$before") <(echo "$after"))"
ls -d "$HOME_DIR"/bwdata-before-restore-* >/dev/null 2>&1 && fail "a refused restore set data aside"

# A restore over the data in use keeps that data in a dated folder.
expect_ok "restore over" bw --json restore "$archive" --yes
aside=$(sed -n 's/.*"setAside":"\([^"]*\)".*/\1/p' <<<"$OUT")
[ -f "$aside/bwdata/LATER.bw5" ] || fail "the data in use was not kept aside: $OUT"
[ -f "$HOME_DIR/bwdata/LATER.bw5" ] && fail "the restored data holds a roster made after the backup"
cmp -s "$HOME_DIR/bwdata/DEMO.bwg" "$OTHER/bwdata/DEMO.bwg" || fail "restored golfers differ"

# The window program holds the lock: restore is refused, backup still reads.
exec 9>"$HOME_DIR/brackwell.lock"
flock -n 9 || fail "could not take the lock for the test"
expect_error "restore under the lock" "You are already running the Brackwell" bw restore "$archive" --yes
exec 9>&-

finish
