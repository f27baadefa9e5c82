#!/usr/bin/env bash
# The layer check itself: a clean tree passes, each kind of fault fails.
set -u
check=$(dirname "$0")/layers_check.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

make_tree() {
  rm -rf "$tmp/core"
  mkdir -p "$tmp/core/low" "$tmp/core/high"
  printf '#include "low/a.h"\n#include <vector>\n' >"$tmp/core/low/a.cpp"
  printf '#include "low/a.h"\n#include "high/b.h"\n' >"$tmp/core/high/b.cpp"
}

expect() { # expect PASS|FAIL description
  bash "$check" "$tmp/core" low high 2>/dev/null
  local rc=$?
  if [[ $1 == PASS && $rc -ne 0 ]] || [[ $1 == FAIL && $rc -eq 0 ]]; then
    echo "not ok: $2 (exit $rc)"
    failures=$((failures + 1))
  fi
}

make_tree
expect PASS "includes of own and earlier layers"
make_tree
printf '#include <QString>\n' >>"$tmp/core/high/b.cpp"
expect FAIL "Qt class header"
make_tree
printf '  #  include <QtCore/qglobal.h>\n' >>"$tmp/core/low/a.h"
expect FAIL "Qt module header in a header file"
make_tree
printf '#include "high/b.h"\n' >>"$tmp/core/low/a.cpp"
expect FAIL "include of a later layer"
make_tree
printf '#include "app/x.h"\n' >>"$tmp/core/low/a.cpp"
expect FAIL "include of a folder outside the engine"
make_tree
mkdir -p "$tmp/core/stray" && : >"$tmp/core/stray/s.cpp"
expect FAIL "folder that is no layer"

exit $((failures > 0))
