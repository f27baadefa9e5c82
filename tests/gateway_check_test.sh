#!/usr/bin/env bash
# The gateway check itself: a clean tree passes, each way around the gateway fails.
set -u
check=$(dirname "$0")/gateway_check.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

make_tree() {
  rm -rf "$tmp/app"
  mkdir -p "$tmp/app/widgets" "$tmp/app/shell"
  printf 'return text.toStdString();\nreturn QString::fromStdString(s);\n' \
    >"$tmp/app/widgets/qt_text.h"
  printf 'auto s = fromQt(box->text());\nauto h = QByteArray::fromStdString(path);\n' \
    >"$tmp/app/shell/a.cpp"
}

expect() { # expect PASS|FAIL description
  bash "$check" "$tmp/app" 2>/dev/null
  local rc=$?
  if [[ $1 == PASS && $rc -ne 0 ]] || [[ $1 == FAIL && $rc -eq 0 ]]; then
    echo "not ok: $2 (exit $rc)"
    failures=$((failures + 1))
  fi
}

make_tree
expect PASS "conversions inside the gateway, bytes outside it"
for line in 'auto s = box->text().toStdString();' 'label->setText(QString::fromStdString(s));' \
            'name = item->text().toStdString();' 'QSaveFile out(path);' \
            'QFile::rename(tmp, path);' 'std::rename(a, b);'; do
  make_tree
  printf '%s\n' "$line" >>"$tmp/app/shell/a.cpp"
  expect FAIL "$line"
done

[[ $failures -eq 0 ]] && echo "gateway check: all cases as expected"
exit $((failures > 0))
