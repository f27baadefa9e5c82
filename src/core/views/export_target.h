// Which file a grid export writes, from the name the user typed: the kind by the
// name's ending without regard to case ("htm"/"html", "xls"/"xlsx", "txt", "pdf"). The
// old Excel form is not written any more: a ".xls" name gets an ".xlsx" workbook
// beside it, and the caller tells the user so.
#pragma once
#include <string>

namespace bw {

enum class ExportKind { None, Html, Workbook, Text, Pdf };

struct ExportTarget {
    ExportKind kind = ExportKind::None;
    std::string path;     // the file to write
    bool renamed = false; // path differs from the typed name (".xls" became ".xlsx")
};

ExportTarget exportTargetFor(const std::string& typedName);

} // namespace bw
