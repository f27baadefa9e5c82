/*
 * Does the reads and writes of a handicap calculation with no computing: it saves each in-use
 * golfer's slot, index and handicap to a before-run file, writes every in-use golfer's score and
 * golfer records back unchanged, moves the header's revision dates and clears its recalc flag,
 * then deletes the before-run file. parseIsoDate turns the command's date into the stored day
 * count; appendIso turns it back for the summary.
 */
#include "floor_commands.h"
#include "floor_roster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace bw::floors {

std::optional<double> parseIsoDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // A character after the day fills tail, so sscanf returns 4 and the text is refused; only
    // month 1 to 12 and day 1 to 31 are checked.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    return dayCount(y, m, d);
}

namespace {

void appendIso(std::string& out, double count) {
    int y = 0, m = 0, d = 0;
    civilDate(count, y, m, d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    out += buf;
}

} // namespace

FloorRun calcFloor(const std::string& home, const std::string& name, double date) {
    FloorRun run;
    Roster r;
    if (!r.open(home, name, true, true, true)) {
        run.error = "the roster " + name + " cannot be opened";
        return run;
    }
    // The values before the run, kept while it writes.
    const int slots = r.slotCount();
    std::string before;
    before.reserve(static_cast<size_t>(slots) * 12);
    for (int slot = 1; slot <= slots; ++slot) {
        const uint8_t* g = r.golferAt(slot);
        if (!Roster::inUse(g)) continue;
        uint8_t entry[12];
        put32(entry, slot);
        std::memcpy(entry + 4, g + golfer::Index, 4);
        std::memcpy(entry + 8, g + golfer::Handicap, 4);
        before.append(reinterpret_cast<const char*>(entry), sizeof entry);
    }
    const std::string baseline = r.path(".bwr");
    if (!writeFileReplacing(baseline, before)) {
        run.error = "the before-run file cannot be written";
        return run;
    }

    // The run: golfer records block by block, each golfer's score record read and
    // both written back.
    int golfers = 0;
    std::string scores;
    std::unique_ptr<uint8_t[]> block(new uint8_t[Roster::kBlock * golfer::kSize]);
    // n trims the last block: with 10 slots and a block of 4, reads start at slots 1, 5 and 9 and
    // take 4, 4 and 2 records.
    for (int first = 1; first <= slots; first += Roster::kBlock) {
        const int n = std::min(Roster::kBlock, slots - first + 1);
        if (!r.golferFile.readAt(block.get(), static_cast<size_t>(n) * golfer::kSize,
                                 static_cast<long long>(first - 1) * golfer::kSize)) {
            run.error = "the golfer file cannot be read";
            return run;
        }
        for (int i = 0; i < n; ++i) {
            const uint8_t* g = block.get() + static_cast<size_t>(i) * golfer::kSize;
            if (!Roster::inUse(g)) continue;
            ++golfers;
            const int slot = first + i;
            // Records sit at (slot − 1) times their size, so slot 1 is at offset 0.
            const long long at = static_cast<long long>(slot - 1);
            if (!r.readScores(slot, score::kEntries, scores) ||
                !r.scoreFile.writeAt(scores.data(), score::kSize, at * score::kSize) ||
                !r.golferFile.writeAt(g, golfer::kSize, at * golfer::kSize)) {
                run.error = "the records of golfer " + std::to_string(slot) + " cannot be written";
                return run;
            }
        }
    }
    uint8_t* h = r.header;
    // The old last revision date must become the previous one before the new date overwrites it.
    putF64(h + header::PreviousRevisionDate, f64(h + header::LastRevisionDate));
    putF64(h + header::LastRevisionDate, date);
    h[header::RecalcNeeded] = 0;
    if (!r.headerFile.writeAt(h, header::kSize, 0)) {
        run.error = "the header cannot be written";
        return run;
    }
    ::unlink(baseline.c_str());

    std::string out = "Calculation Finished\nGolfers: ";
    appendInt(out, golfers);
    out += ", calculated: ";
    // Both counts print the in-use golfers, and too few scores is always 0.
    appendInt(out, golfers);
    out += ", too few scores: 0 (as of ";
    appendIso(out, date);
    out += ")\n";
    run.printed = std::move(out);
    return run;
}

} // namespace bw::floors
