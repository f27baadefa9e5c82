/*
 * Turns the page files of a generated report, kept in the application folder, into either one
 * saved file or a list of print steps. saveReportToFile streams the page files into a
 * FileReplacer, which touches the target only on commit. layoutReportPrint reads the same page
 * files, and in the two label modes their positioning files, and produces Page, Text and NewSheet
 * steps carrying absolute positions. Both functions name the files through reportPageFileName and
 * reportFormatFileName, so the pages must already exist.
 */
#include "reports/report_print.h"

#include "common/file_replacer.h"
#include "common/files.h"
#include "common/lineformat.h"
#include "common/numbers.h"
#include "common/text.h"
#include "reports/report_catalogue.h"
#include "reports/report_engine.h"

#include <algorithm>

namespace bw {

std::string printProgressText(bool saving, int page, int copy) {
    return std::string(saving ? "Saving page" : "Printing page") + " " + std::to_string(page) +
           "  Copy " + std::to_string(copy);
}

SaveToFileResult saveReportToFile(const std::string& appFolder, int first, int last,
                                  const std::string& path, Progress& progress,
                                  const TextEncoder& encode) {
    SaveToFileResult result;
    FileReplacer file(path);
    // A reversed range gives a progress total of 0 instead of a negative one.
    const long range = std::max(0, last - first + 1);
    for (int p = first; p <= last; ++p) {
        progress.start(printProgressText(true, p, 1), range, 0);
        auto text = readWholeFile(appFolder + reportPageFileName(p));
        if (!text) {
            progress.stop();
            return result; // the file is given up: the target stays as it was
        }
        *text += '\f';
        // An empty encoder converts to false, so the page text is written as it is.
        file.write(encode ? encode(*text) : *text);
        ++result.pagesSaved;
        progress.step(result.pagesSaved);
        // The stop is checked after the page has been written and counted, so the page in progress
        // when stop was pressed is still in the file.
        if (progress.cancelled()) break;
    }
    progress.stop();
    // A failed commit reports no pages saved and no message.
    if (!file.commit()) {
        result.pagesSaved = 0;
        return result;
    }
    result.ok = true;
    result.message = kReportSavedMessage;
    return result;
}

namespace {

struct Position {
    bool isPosition = false;
    double x = 0, y = 0, pitch = 0;
    std::string text;
};

std::vector<Position> readPositions(const std::string& content) {
    std::vector<Position> out;
    for (const std::string& line : splitLines(content)) {
        if (line.empty()) continue;
        std::vector<LineValue> v = parseLine(line);
        Position p;
        // A positioning line is one whose first value is the single marker character followed by
        // at least three numbers. Any other line is text: its first value, or empty when the line
        // parses to nothing.
        if (v.size() >= 4 && v[0].text.size() == 1 && v[0].text[0] == kPositionMarker) {
            p.isPosition = true;
            p.x = v[1].number();
            p.y = v[2].number();
            p.pitch = v[3].number();
        } else {
            p.text = v.empty() ? std::string() : v[0].text;
        }
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace

std::optional<PrintJob> layoutReportPrint(const PrintRequest& r) {
    PrintJob job;
    job.unit = r.printMode == PrintDotMatrix ? "point" : "inch";
    // Legal paper is used only outside dot matrix mode and only when extended margins are on
    // (ExtendedMarginsOff is not 10).
    job.paper = r.printMode == PrintDotMatrix || r.extendedMarginsOff == 10 ? "letter" : "legal";
    job.landscape = r.orientation == "Landscape";
    job.fontName = trim(r.fontName);
    job.bold = r.fontStyle.find("Bold") != std::string::npos;
    job.italic = r.fontStyle.find("Italic") != std::string::npos;
    job.fontSize = ParseNumber(r.fontSize);
    const int copies = std::clamp(r.copies, 1, 99);

    // These values carry over from page to page and from copy to copy. They are changed only by a
    // positioning line or, in dot matrix mode, by the 66-line sheet break.
    double y = 0, x = 0, pitch = 0;
    long dotLines = 0;
    for (int copy = 1; copy <= copies; ++copy) {
        for (int page = r.first; page <= r.last; ++page) {
            job.steps.push_back({PrintStep::Page, page, copy, 0, 0, ""});
            auto text = readWholeFile(r.appFolder + reportPageFileName(page));
            if (!text) return std::nullopt;
            if (r.printMode == PrintPlain) {
                std::vector<std::string> lines = splitLines(*text);
                for (size_t i = 0; i < lines.size(); ++i)
                    job.steps.push_back({PrintStep::Text, 0, 0, 0,
                                         static_cast<double>(i) * r.lineHeight, lines[i]});
            } else {
                auto positions = readWholeFile(r.appFolder + reportFormatFileName(page));
                if (!positions) return std::nullopt;
                for (const Position& p : readPositions(*positions)) {
                    if (r.printMode == PrintLaserLabels) {
                        if (p.isPosition) {
                            // The positioning numbers are scaled to inches. Example: x 150, y 200
                            // and pitch 167 give x 1.5, y 2.25 (the quarter inch added) and a line
                            // step of 0.167.
                            x = p.x / 100.0;
                            y = p.y / 100.0 + 0.25;
                            pitch = p.pitch / 1000.0;
                        } else {
                            job.steps.push_back({PrintStep::Text, 0, 0, x, y, p.text});
                            y += pitch;
                        }
                    } else if (p.isPosition) {
                        // In dot matrix mode the positioning numbers are ignored: x becomes 10
                        // points and each line steps 12 points.
                        x = 10;
                        pitch = 12;
                    } else {
                        job.steps.push_back({PrintStep::Text, 0, 0, x, y, p.text});
                        ++dotLines;
                        y += pitch;
                        // Every 66 printed lines, counted across all pages and copies, a new sheet
                        // starts at the top. 66 lines of 12 points make 792 points, the height of
                        // an 11-inch letter sheet.
                        if (dotLines % 66 == 0) {
                            job.steps.push_back({PrintStep::NewSheet, 0, 0, 0, 0, ""});
                            y = 0;
                        }
                        // A line that would pass the 792-point sheet bottom is pulled up to end
                        // there.
                        if (y + r.lineHeight > 792) y = 792 - r.lineHeight;
                    }
                }
            }
            const bool lastOfAll = copy == copies && page == r.last;
            // No break follows the very last page. Dot matrix mode adds none here and relies on
            // the 66-line count instead.
            if (r.printMode != PrintDotMatrix && !lastOfAll)
                job.steps.push_back({PrintStep::NewSheet, 0, 0, 0, 0, ""});
        }
    }
    return job;
}

} // namespace bw
