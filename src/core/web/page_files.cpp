#include "web/page_files.h"

#include "common/files.h"
#include "common/io_failure.h"
#include "common/staged_files.h"
#include "common/text.h"
#include "store/settings.h"
#include "views/sheet_file.h"

#include <cstdio>
#include <vector>

namespace bw {

bool isSafePageBaseName(std::string_view baseName) {
    if (baseName.empty() || baseName.size() > 64) return false;
    for (char c : baseName) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '{' || c == '}' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

Sheet defaultHeaderSheet() {
    Sheet s(1, 1);
    s.setRowHeight(1, 1000);
    s.setColWidth(1, 8000);
    s.modifyFormat(1, 1, [](CellFormat& f) {
        f.kind = CellKind::Text;
        f.multiLine = true;
        f.maxLength = 32767;
        f.font.size = 11;
        f.back = 0xCCFFCC;
    });
    s.showHGrid = false;
    s.showVGrid = false;
    return s;
}

Sheet defaultTitleSheet() {
    Sheet s(4, 3);
    s.setColWidth(1, 1000);
    s.setColWidth(2, 6000);
    s.setColWidth(3, 1000);
    for (int r = 1; r <= 4; ++r) {
        s.setRowHeight(r, 375);
        for (int c = 1; c <= 3; ++c) {
            s.modifyFormat(r, c, [r](CellFormat& f) {
                f.kind = CellKind::Text;
                f.hAlign = HAlign::Center;
                f.vAlign = VAlign::Center;
                f.font.name = "Arial";
                f.font.size = 15;
                f.font.bold = true;
                if (r == 1) {
                    f.fore = kWhite;
                    f.back = 0x006600;
                } else {
                    f.fore = kBlack;
                    f.back = kWhite;
                    f.maxLength = 32767;
                }
            });
        }
    }
    s.showRowHeaders = false;
    s.showColHeaders = false;
    return s;
}

Sheet pageBodySheet(const Sheet& given) {
    Sheet s = given;
    for (int c = s.colCount(); c >= 1; --c)
        if (s.colHidden(c) || s.colWidth(c) == 0) s.deleteCols(c, 1);
    if (given.showColHeaders) {
        s.insertRows(1, 1);
        s.setRowHeight(1, s.rowHeight(0));
        s.frozenRows = 1;
        for (int c = 1; c <= s.colCount(); ++c) {
            const CellFormat& heading = s.format(0, c);
            CellFormat f = s.format(1, c);
            f.kind = CellKind::Text;
            f.hAlign = heading.hAlign;
            f.font.bold = true;
            f.back = heading.back;
            f.fore = heading.fore;
            s.setFormat(1, c, f);
            s.setText(1, c, s.text(0, c));
        }
    }
    if (s.rowCount() > 0 && s.colCount() > 0 &&
        (s.lastDataRow() < s.rowCount() || s.lastDataCol() < s.colCount()))
        s.setText(s.rowCount(), s.colCount(), " ");
    s.showRowHeaders = false;
    s.showColHeaders = false;
    return s;
}

namespace {

// No ".." step anywhere in the path, so the folder cannot be left either.
bool hasParentStep(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// The name a file of the set is written under until the whole set is ready. It
// never matches the "*}.webs" pattern of the page list.
std::string stagedName(const std::string& file) {
    return file + ".part";
}

// The description as it will be: the earlier one (keeping "onweb" and any element
// the website tools added) with this page's values, written to part.
bool stageDescription(const PageProperties& p, const std::string& reportFile,
                      const std::string& part) {
    const std::string webs = reportFile + ".webs";
    XMLClass description;
    auto earlier = readWholeFile(webs);
    if (!earlier || !writeWholeFile(part, *earlier) || !description.OpenFile(part)) {
        description.NewFile(part, "<webpage></webpage>");
        description.setData("*", "onweb", "N");
    }
    description.setData("*", "file", FileNamePart(reportFile));
    description.setData("*", "fromprogram", trim(p.ReportFromProgram));
    description.setData("*", "name", trim(p.ReportName));
    description.setData("*", "type", trim(p.ReportType));
    description.setData("*", "comments", trim(p.ReportTypeDetail));
    return description.SaveFile() && FileExists(part);
}

} // namespace

PageSaveResult FileSave(const PageProperties& p, const std::string& reportFile,
                        Progress& progress) {
    PageSaveResult result;
    if (hasParentStep(reportFile) || !isSafePageBaseName(FileNamePart(reportFile))) {
        result.error = "Not a page file name: " + reportFile;
        return result;
    }
    // The files of the set in the order they are written; the description comes
    // last, so a new page is listed only once its sheets are in place.
    std::vector<std::string> exts;
    exts.push_back(".ssh");
    exts.push_back(".sst");
    const bool text = equalsNoCase(trim(p.ReportType), kTextPageType);
    if (text)
        exts.push_back(".txt");
    else if (p.WorkingBodyGrid)
        exts.push_back(".ssb");
    exts.push_back(".ssf");
    exts.push_back(".webs");

    // Each file is put in place only once the whole set is written; should one of
    // them fail to go in place, those before it get their old content back.
    StagedFiles staged;
    progress.start("Saving...", static_cast<long>(exts.size()), 1);
    const Sheet header = defaultHeaderSheet();
    for (size_t i = 0; i < exts.size(); ++i) {
        const std::string& ext = exts[i];
        const std::string file = reportFile + ext, part = stagedName(file);
        staged.add(part, file);
        bool ok = true;
        if (ext == ".ssh" || ext == ".ssf")
            ok = writeWholeFile(part, sheetToText(header));
        else if (ext == ".sst")
            ok = writeWholeFile(
                part, sheetToText(p.WorkingTitleGrid ? *p.WorkingTitleGrid : defaultTitleSheet()));
        else if (ext == ".txt")
            ok = writeWholeFile(part, p.WorkingText + "\r\n");
        else if (ext == ".ssb")
            ok = writeWholeFile(part, sheetToText(pageBodySheet(*p.WorkingBodyGrid)));
        else
            ok = stageDescription(p, reportFile, part);
        if (!ok) {
            result.error = "Cannot write " + file;
            break;
        }
        progress.step(static_cast<long>(i + 1));
        if (progress.cancelled()) {
            result.stopped = true;
            break;
        }
    }
    progress.stop();
    if (!result.error.empty() || result.stopped) return result; // staged files go
    if (!staged.commit()) {
        auto why = lastIoFailure();
        result.error = "Cannot write " + (why ? why->path : reportFile);
    }
    result.ok = result.error.empty();
    return result;
}

} // namespace bw
