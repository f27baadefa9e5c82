# Shared helpers for the command-line tests: each test script gets the tool's path
# as $1 and works in a fresh program folder.
set -u
CLI="$1"
HOME_DIR="$(mktemp -d)"
trap 'rm -rf "$HOME_DIR"' EXIT
export BRACKWELL_HOME="$HOME_DIR"
FAILS=0

bw() { "$CLI" --home "$HOME_DIR" "$@"; }

fail() { echo "FAIL: $*" >&2; FAILS=$((FAILS + 1)); }

# expect_ok DESCRIPTION COMMAND...: the command exits 0.
expect_ok() {
    local what="$1"; shift
    if ! OUT="$("$@" 2>"$HOME_DIR/stderr")"; then fail "$what: exit non-zero: $(cat "$HOME_DIR/stderr")"; fi
}

# expect_error DESCRIPTION EXPECTED_STDERR_TEXT COMMAND...: non-zero exit and the text on stderr.
expect_error() {
    local what="$1" text="$2"; shift 2
    if OUT="$("$@" 2>"$HOME_DIR/stderr")"; then fail "$what: expected an error"; return; fi
    grep -qF -- "$text" "$HOME_DIR/stderr" || fail "$what: stderr lacks '$text': $(cat "$HOME_DIR/stderr")"
}

# expect_contains DESCRIPTION TEXT: the last command's stdout holds TEXT.
expect_contains() {
    grep -qF -- "$2" <<<"$OUT" || fail "$1: output lacks '$2': $OUT"
}

finish() {
    if [ "$FAILS" -gt 0 ]; then echo "$FAILS check(s) failed"; exit 1; fi
    echo "all checks passed"
}
