# Rosters on the older methods (codes 0, 1, 2 and the custom codes 100 and 150) come out
# of an all-golfers run, a one-golfer run and a history run with exactly the bytes the
# program wrote before the World Handicap System was added. The roster is a 12-golfer
# sample; the hashes were taken with the program as it was.
source "$(dirname "$0")/lib.bash"

TARBALL="$(dirname "$0")/../data/cli/method_codes_roster.tar.gz"
while read -r code expected; do
    dir="$HOME_DIR/code$code"
    mkdir -p "$dir"
    tar -C "$dir" -xzf "$TARBALL"
    printf "$(printf '\\%03o' "$code")" | dd of="$dir/bwdata/FX.bw5" bs=1 seek=252 count=1 conv=notrunc 2>/dev/null
    "$CLI" --home "$dir" calc FX --date 2026-07-01 --previous 2026-06-01 >/dev/null || fail "calc $code"
    "$CLI" --home "$dir" calc FX --golfer 1003 --date 2026-07-02 >/dev/null || fail "one golfer $code"
    "$CLI" --home "$dir" calc FX --history 2026-05-01 >/dev/null || fail "history $code"
    got="$(cd "$dir/bwdata" && cat FX.bw5 FX.bwg FX.bws | sha256sum | cut -c1-64)"
    [ "$got" = "$expected" ] || fail "method $code: the roster files differ from before"
done <<'HASHES'
0 4e6e5819da7603e019096c9f51584ed0a7b30402e740cb46bf5a7a043eb375a3
1 79f6de692fb2a563bd0c60e294e387dd69522aab2db5940efb8d1064c3999e78
2 c94e40ac32f48511f5fe6c81035f4c77d592e1fb793f20bc6d9284f01b3d6680
100 c560a5c4b57e9a31d008a91b807fd2d7f8a3bed5b20b2d6cd1a674dec75929f8
150 a93adad2a3afc1211eb70bde77b010ced94406f3f9455148a763995bef88116f
HASHES
finish
