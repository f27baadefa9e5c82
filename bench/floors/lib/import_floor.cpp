/*
 * Imports golfers from a comma-separated file into a roster, appending each one after the roster's
 * existing slots. importFloor reads the whole file and splits it into lines and fields with
 * splitLine. Each row of at least 23 fields becomes one golfer record, built from a space-padded
 * blank, and one five-entry score record; both are written at the slot's offset in the two roster
 * files. Scores are sorted newest first by their mdy day count before they are laid out. Both
 * files are synced once after the last row, and the summary reports the number added.
 */
#include "floor_commands.h"
#include "floor_roster.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <unistd.h>

namespace bw::floors {

namespace {

// Splits one comma-separated line; a field in double quotes keeps its commas.
void splitLine(std::string_view line, std::vector<std::string_view>& fields) {
    // The vector is reused across lines, so it is cleared first. The loop runs while i <= size, so
    // a trailing comma yields an empty last field and an empty line yields one empty field; e.g.
    // a,"b,c",d gives a, b,c and d.
    fields.clear();
    size_t i = 0;
    while (i <= line.size()) {
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) close = line.size();
            fields.push_back(line.substr(i + 1, close - i - 1));
            // Anything between the closing quote and the next comma is dropped; with no further
            // comma, the quoted field ends the line.
            i = line.find(',', close);
            if (i == std::string_view::npos) break;
            ++i;
            continue;
        }
        size_t comma = line.find(',', i);
        if (comma == std::string_view::npos) comma = line.size();
        fields.push_back(line.substr(i, comma - i));
        i = comma + 1;
    }
}

long toLong(std::string_view t) {
    long v = 0;
    // On a parse failure v stays 0, so blank or non-numeric text gives 0; digits followed by other
    // text give the leading number.
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// "m/d/yyyy" as a day count; 0 when it is not one.
double mdy(std::string_view t) {
    int part[3] = {};
    int k = 0;
    for (char c : t) {
        if (c == '/') {
            if (++k > 2) return 0;
        } else if (c >= '0' && c <= '9') {
            // Characters other than digits and slashes are ignored; e.g. "6/1/2026" collects 6, 1
            // and 2026 and calls dayCount(2026, 6, 1).
            part[k] = part[k] * 10 + (c - '0');
        }
    }
    return k == 2 ? dayCount(part[2], part[0], part[1]) : 0;
}

void putText(uint8_t* p, size_t width, std::string_view t) {
    // Longer text is cut at width; shorter text is padded with spaces to fill the field.
    const size_t n = std::min(width, t.size());
    std::memcpy(p, t.data(), n);
    std::memset(p + n, ' ', width - n);
}

} // namespace

FloorRun importFloor(const std::string& home, const std::string& name, const std::string& file) {
    FloorRun run;
    Roster r;
    if (!r.open(home, name, true)) {
        run.error = "the roster " + name + " cannot be opened";
        return run;
    }
    std::string text;
    if (!readFile(file, text)) {
        run.error = "Please select a valid file: " + file + " cannot be read";
        return run;
    }
    // Each kTexts entry is an offset and a width, so text fields start as spaces and everything
    // else as zero; the blank is copied fresh for each golfer.
    uint8_t blank[golfer::kSize] = {};
    for (const auto& t : golfer::kTexts)
        std::memset(blank + t[0], ' ', t[1]);
    std::string scoreBytes(score::kSize, '\0');
    auto* scoreRecord = reinterpret_cast<uint8_t*>(scoreBytes.data());

    // Slots are numbered from 1 and new golfers follow the existing ones; the golfer at slot s is
    // record s - 1 in both files.
    int slot = r.slotCount();
    int added = 0;
    std::vector<std::string_view> f;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        splitLine(line, f);
        // Short rows are skipped without using a slot.
        if (f.size() < 23) continue;
        ++slot;
        uint8_t g[golfer::kSize];
        std::memcpy(g, blank, sizeof g);
        // A nonzero PrintFlag puts the golfer in reportFloor's selection.
        put16(g + golfer::RecordNumber, static_cast<int16_t>(slot));
        g[golfer::PrintFlag] = 255;
        put32(g + golfer::IDNum, static_cast<int32_t>(toLong(f[0])));
        putText(g + golfer::LastName, golfer::LastNameWidth, f[1]);
        putText(g + golfer::FirstName, golfer::FirstNameWidth, f[2]);
        char guid[golfer::GolferGuidWidth + 1];
        // The slot number in zero-padded uppercase hexadecimal; e.g. slot 26 ends in 1A.
        std::snprintf(guid, sizeof guid, "%032X", static_cast<unsigned>(slot));
        std::memcpy(g + golfer::GolferGuid, guid, golfer::GolferGuidWidth);

        // Five scores, newest first as a history keeps them.
        struct Entry {
            double date;
            float rating;
            int slope, adjusted;
        };
        std::array<Entry, 5> e{};
        // Columns f[3..7] are adjusted scores, f[8..12] ratings, f[13..17] slopes and f[18..22]
        // dates; the k-th of each forms one score.
        for (size_t k = 0; k < 5; ++k)
            e[k] = {mdy(f[18 + k]), std::strtof(std::string(f[8 + k]).c_str(), nullptr),
                    static_cast<int>(toLong(f[13 + k])), static_cast<int>(toLong(f[3 + k]))};
        // The sort is stable, so equal dates keep file order; dates mdy could not read count as 0
        // and sort last.
        std::stable_sort(e.begin(), e.end(),
                         [](const Entry& a, const Entry& b) { return a.date > b.date; });
        // Zeroed per golfer, so fields not set here, such as the course number, are 0; the reports
        // show course 0 with its rating and slope.
        std::memset(scoreRecord, 0, score::kSize);
        for (size_t k = 0; k < 5; ++k) {
            uint8_t* p = scoreRecord + k * score::kEntrySize;
            p[score::TeeNumber] = 1;
            putF32(p + score::Rating, e[k].rating);
            // Only the low byte of the slope and of the adjusted score is kept.
            p[score::Slope] = static_cast<uint8_t>(e[k].slope);
            putF64(p + score::ScoreDate, e[k].date);
            p[score::AdjustedScore] = static_cast<uint8_t>(e[k].adjusted);
        }
        // Always 5, even when a row's score fields are blank.
        put16(g + golfer::TotalScores, 5);
        const long long record = slot - 1;
        // The first failing write ends the import with no summary.
        if (!r.scoreFile.writeAt(scoreRecord, score::kSize, record * score::kSize) ||
            !r.golferFile.writeAt(g, golfer::kSize, record * golfer::kSize)) {
            run.error = "The roster files could not be written. Nothing was imported.";
            return run;
        }
        ++added;
    }
    // The import counts once both files are on disk.
    if (::fsync(r.scoreFile.get()) != 0 || ::fsync(r.golferFile.get()) != 0) {
        run.error = "The roster files could not be written. Nothing was imported.";
        return run;
    }
    // Every row counts as both added and transferred; none updates an existing golfer.
    run.printed = "0 records updated\n" + std::to_string(added) + " golfers added\n" +
                  std::to_string(added) + " records transfered\n";
    return run;
}

} // namespace bw::floors
