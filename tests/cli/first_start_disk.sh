# A program folder on a full or read-only disk: a command that writes says so and
# ends with exit 1, as does opening a roster on a read-only disk (its files are
# opened for writing too); reading on a full disk still works. Needs root
# to mount a small disk; elsewhere there is nothing to check.
source "$(dirname "$0")/lib.bash"

DISK="$HOME_DIR/disk"
mkdir -p "$DISK"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=512k tmpfs "$DISK" 2>/dev/null; then
    echo "skipped: needs root to mount a small disk"
    exit 0
fi
trap 'umount -l "$DISK"; rm -rf "$HOME_DIR"' EXIT

# A roster made while there was room.
expect_ok "roster on the small disk" "$CLI" --home "$DISK/made" roster create CLUB --holes 18
expect_ok "golfer" "$CLI" --home "$DISK/made" golfer add CLUB --first Ann --last Lee

# Full: the rest of the disk taken.
dd if=/dev/zero of="$DISK/filler" bs=4k 2>/dev/null
expect_error "first start on a full disk" "cannot write in its program folder $DISK/fresh: the disk is full" \
    "$CLI" --home "$DISK/fresh" roster create NEW --holes 9
expect_error "writer on a full disk" "cannot write in its program folder $DISK/made: the disk is full" \
    "$CLI" --home "$DISK/made" golfer add CLUB --first Bob --last Moss
grep -qF "Free some space on the disk" "$HOME_DIR/stderr" || fail "no advice: $(cat "$HOME_DIR/stderr")"
expect_ok "reader on a full disk" "$CLI" --home "$DISK/made" golfer list CLUB
expect_contains "reader on a full disk" "Lee"
rm -f "$DISK/filler"

# Read-only.
mount -o remount,ro "$DISK" || fail "remount read-only"
expect_error "first start on a read-only disk" "folder $DISK/first cannot be created: the disk is read-only" \
    "$CLI" --home "$DISK/first" roster list
expect_error "writer on a read-only disk" "the disk is read-only" \
    "$CLI" --home "$DISK/made" golfer add CLUB --first Bob --last Moss
expect_error "reader on a read-only disk" "cannot write in its program folder $DISK/made: the disk is read-only" \
    "$CLI" --home "$DISK/made" golfer list CLUB
expect_error "no roster there" "no roster named GONE" "$CLI" --home "$DISK/made" golfer list GONE
finish
