#!/usr/bin/env bash
# Fails when the program's windows cross a layer edge outside its one gateway: Qt
# strings become engine texts (and back) only in widgets/qt_text.h, and whole files
# are written only through the engine's file replacer (no QSaveFile, no renaming of
# a temporary file of the program's own).
# Usage: gateway_check.sh APP_DIR
set -u
app=${1:?app folder}
app=${app%/}
status=0

while IFS= read -r hit; do
  echo "$hit: Qt text crosses outside widgets/qt_text.h" >&2
  status=1
done < <(grep -rnE 'toStdString\(|fromStdString\(' "$app" --include='*.cpp' --include='*.h' |
           grep -vE 'QByteArray::fromStdString\(' |
           grep -vE "^$app/widgets/qt_text\.h:" | cut -d: -f1,2)

while IFS= read -r hit; do
  echo "$hit: whole file written outside the file replacer" >&2
  status=1
done < <(grep -rnE 'QSaveFile|QFile::rename|\.rename\(|std::rename|[^a-zA-Z_]rename\(' "$app" \
           --include='*.cpp' --include='*.h' | cut -d: -f1,2)

exit $status
