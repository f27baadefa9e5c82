/*
 * Picks the export kind from the typed name's case-insensitive ending, tested in the order shown;
 * an ending not listed leaves kind None and the path as typed.
 */
#include "views/export_target.h"

#include "common/text.h"

namespace bw {

ExportTarget exportTargetFor(const std::string& typedName) {
    ExportTarget t;
    t.path = typedName;
    // "html" and "xlsx" are what today's users type for the same kinds.
    if (endsWithNoCase(typedName, "htm") || endsWithNoCase(typedName, "html"))
        t.kind = ExportKind::Html;
    else if (endsWithNoCase(typedName, "xlsx"))
        t.kind = ExportKind::Workbook;
    else if (endsWithNoCase(typedName, "txt"))
        t.kind = ExportKind::Text;
    else if (endsWithNoCase(typedName, "pdf"))
        t.kind = ExportKind::Pdf;
    else if (endsWithNoCase(typedName, "xls")) {
        t.kind = ExportKind::Workbook;
        // The added letter follows the case of the last typed letter, so "SCORES.XLS" becomes
        // "SCORES.XLSX".
        t.path += typedName.back() == 'S' ? "X" : "x";
        t.renamed = true;
    }
    return t;
}

} // namespace bw
