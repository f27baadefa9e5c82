/*
 * Opens, creates, deletes, reads and writes the record files of one roster, along with the system
 * file that names the last roster. Opening checks the name, opens the header, golfer, score and
 * report files, then applies any journal left behind and cuts half-appended records before
 * anything reads them. Records move between disk and the Current* and WorkScore members through
 * read and write pairs that check the slot range and record size. While a journal_ action is open,
 * each write passes through afterWrite, which flushes held records in batches and latches the
 * first failure. Closing or destroying the store rolls back an action still open.
 */
#include "store/roster_store.h"

#include "common/routines.h"
#include "common/text.h"
#include "store/roster_journal.h"

#include <algorithm>
#include <cctype>

namespace bw {
namespace {

// Record length of the shared REPORTS.CFG file, which is opened with each roster.
constexpr size_t kReportSetupLength = 4744;
constexpr int kMaxSlot = 32767; // RecordNumber is a 16-bit field
// A system record of any other version is reset to defaults by OpenSystemFile.
constexpr int16_t kSystemVersion = 500;
// Held records of a guarded action are written out in batches of about this size.
constexpr size_t kHeldBytesLimit = 8u << 20;

// No separator is added: ("Misc Text", 3) gives "Misc Text3".
std::string numbered(const std::string& prefix, size_t n) {
    return prefix + std::to_string(n);
}

// An existing file of folder whose name equals name without regard to case, else
// folder + name.
std::string existingOrNew(const std::string& folder, const std::string& name) {
    // The exact name wins; otherwise the first listed file whose name matches without regard to
    // case, so a roster is found on a case-sensitive file system whatever case its files carry.
    if (FileExists(folder + name)) return folder + name;
    for (const auto& f : listFiles(folder, name))
        if (equalsNoCase(f, name)) return folder + f;
    return folder + name;
}

// Cuts a record that was only partly appended when the process ended.
bool cutPartialRecord(RecordFile& file) {
    // A failed length query (negative) counts as whole. Example: 5610 bytes of 2804-byte records
    // leaves 2 extra bytes, and the file is cut to 5608.
    const long long length = file.byteLength();
    const long long extra = length < 0 ? 0 : length % static_cast<long long>(file.recordLength());
    return extra == 0 || file.truncate(length - extra);
}

} // namespace

RosterStore::RosterStore(ProgramEnv& env, CourseLibrary& courses) : env_(env), courses_(courses) {}

RosterStore::~RosterStore() {
    // An action that never finished is undone here rather than left for the next opening.
    if (journal_) journal_->rollback();
}

// ---- names and paths --------------------------------------------------------

bool RosterStore::isSafeRosterName(std::string_view name) {
    if (name.empty() || name.size() > 128 || trim(name).empty() || name.front() == '.')
        return false;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == '/' || c == '\\' || c == '*' || c == '?') return false;
    }
    return true;
}

bool RosterStore::isValidNewRosterName(std::string_view name) {
    // Stricter than isSafeRosterName: up to 40 characters, only spaces, letters and digits as
    // isalnum sees them, and not all spaces.
    if (name.empty() || name.size() > 40 || trim(name).empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return c == ' ' || std::isalnum(static_cast<unsigned char>(c));
    });
}

std::string RosterStore::rosterFilePath(const std::string& name, const std::string& ext) const {
    return existingOrNew(env_.DataFolder, name + ext);
}

std::string RosterStore::systemFilePath() const {
    return existingOrNew(env_.AppFolder, "BWSYSTEM.FIL");
}

std::vector<std::string> RosterStore::rosterNames() const {
    std::vector<std::string> names;
    // Names are the .bw5 files minus their four-character extension; a file named just ".bw5" is
    // skipped. std::sort orders by byte value, so upper case sorts before lower.
    for (const auto& f : listFiles(env_.DataFolder, "*.bw5"))
        if (f.size() > 4) names.push_back(f.substr(0, f.size() - 4));
    std::sort(names.begin(), names.end());
    return names;
}

// ---- roster level -------------------------------------------------------------

bool RosterStore::OpenRosterFiles(const std::string& name) {
    // An unsafe name, or one without a header file, fails before the current roster is closed.
    if (!isSafeRosterName(name)) return false;
    std::string headerPath = rosterFilePath(name, ".bw5");
    if (!FileExists(headerPath)) return false;
    CloseRosterFiles();
    journalPath_ = rosterFilePath(name, ".bwj");
    // Each open stops the chain at the first failure. In the recover call below, journal file
    // numbers 0, 1 and 2 are the header, golfer and score files, in that order; REPORTS.CFG is not
    // journaled.
    bool ok = header_.open(headerPath, RosterHeader::kSize, false) &&
              golfers_.open(rosterFilePath(name, ".bwg"), GolferRecord::kSize) &&
              scores_.open(rosterFilePath(name, ".bws"), ScoreHistory::kSize) &&
              reports_.open(existingOrNew(env_.DataFolder, "REPORTS.CFG"), kReportSetupLength);
    // Before anything reads the files: the roster as it was before an action that
    // never ended, and no half-appended record.
    ok = ok && RosterJournal::recover(journalPath_, {&header_, &golfers_, &scores_}) &&
         cutPartialRecord(golfers_) && cutPartialRecord(scores_);
    // On any failure every file is closed, so isOpen reports false.
    if (!ok) CloseRosterFiles();
    return ok;
}

// The action is rolled back while its files are still open; only then is each file closed.
void RosterStore::CloseRosterFiles() {
    // An action still open is dropped: its records go back to what they were.
    if (journal_) journal_->rollback();
    journal_.reset();
    reports_.close();
    scores_.close();
    golfers_.close();
    header_.close();
}

bool RosterStore::isOpen() const {
    return header_.isOpen();
}

// OpenInProgress serves as a marker of an opening under way. It is set to 255 and saved before the
// header is read and upgraded, and cleared at the end. When it is found already set, the previous
// start ended during an opening, so that roster is closed again rather than used.
bool RosterStore::OpenLastRoster() {
    CloseRosterFiles();
    courses_.CloseCourseFile();
    OpenSystemFile();
    env_.CurrentRosterName = trim(CurrentSystem.LastRoster);
    courses_.OpenCourseFile();

    // Read before OpenRosterFiles, which still runs and applies any journal even when the marker
    // is set.
    uint8_t guard = CurrentSystem.OpenInProgress;
    bool ok = OpenRosterFiles(env_.CurrentRosterName);
    if (guard == 0 && ok) {
        CurrentSystem.OpenInProgress = 255;
        SaveSystemRecord();
        ok = readHeader();
        // A header that failed to read never reaches the upgrade.
        if (ok && CurrentHeader.FileVersion < 20060) UpgradeRoster();
    }
    if (!ok || guard != 0) {
        // No roster: either the name leads nowhere or the last opening never ended.
        CloseRosterFiles();
        env_.CurrentRosterName.clear();
        ok = false;
    }
    // Cleared on every path, including when the roster was refused, so the next start tries again.
    CurrentSystem.OpenInProgress = 0;
    SaveSystemRecord();
    return ok;
}

// Stamps the current version and a new roster GUID. It then visits every slot, in use or not,
// setting WebFlags to 1, a new golfer GUID and a password taken from the last name. The header is
// written last.
void RosterStore::UpgradeRoster() {
    CurrentHeader.FileVersion = kRosterFileVersion;
    CurrentHeader.RosterGuid = NewGuidText();
    int slots = GolferSlotCount();
    GolferRecord g;
    for (int slot = 1; slot <= slots; ++slot) {
        readGolfer(slot, g);
        g.WebFlags = 1;
        // The last name is padded to 16 and cut to 12: "Lee" becomes "Lee" followed by nine
        // spaces.
        g.Password = padRight(g.LastName, 16).substr(0, 12);
        g.GolferGuid = NewGuidText();
        writeGolfer(slot, g);
    }
    writeHeader();
}

// Unlike OpenLastRoster, sets no OpenInProgress marker; CurrentRosterName changes only once the
// files are open.
bool RosterStore::openRoster(const std::string& name) {
    if (!OpenRosterFiles(name)) return false;
    env_.CurrentRosterName = name;
    readHeader();
    if (CurrentHeader.FileVersion < 20060) UpgradeRoster();
    return true;
}

bool RosterStore::CreateRoster(const std::string& name, int holes) {
    if (!isSafeRosterName(name)) return false;
    std::string path = rosterFilePath(name, ".bw5");
    // Never write a new header over an existing roster's.
    if (FileExists(path)) return false;
    // CurrentRosterName is set here and stays set even if the header write below fails.
    env_.CurrentRosterName = name;
    CloseRosterFiles();
    makeFolder(env_.DataFolder);
    // A journal or run file left by a deleted roster of the same name belongs to
    // other files.
    for (const char* ext : {".bwj", ".bwr"})
        if (FileExists(rosterFilePath(name, ext))) DeleteFiles(rosterFilePath(name, ext), 1);
    // Only CurrentHeader and the .bw5 file are made here; no golfer or score record is written.
    // Without the deletions above, a stale .bwj with matching record lengths would be applied to
    // the new files at their first opening.
    NewRosterHeader(holes);
    // The header file appears whole or not at all: a roster that could not be
    // written leaves no file behind to block its name.
    const Bytes header = CurrentHeader.encode();
    return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(header.data()),
                                                 header.size()));
}

// Closes the current roster first whatever name is given, then deletes those of the six files that
// exist.
void RosterStore::DeleteRosterFiles(const std::string& name) {
    CloseRosterFiles();
    if (!isSafeRosterName(name)) return;
    for (const char* ext : {".bwg", ".bwx", ".bws", ".bw5", ".bwj", ".bwr"}) {
        std::string path = rosterFilePath(name, ext);
        if (FileExists(path)) DeleteFiles(path, 1);
    }
}

bool RosterStore::closeRoster() {
    bool ok = true;
    // The header is written back only for an open roster, and the files are closed even when that
    // write fails. With an action still open, the write is held by it, and the rollback in
    // CloseRosterFiles drops it.
    if (isOpen()) ok = writeHeader();
    CloseRosterFiles();
    return ok;
}

// ---- new records ----------------------------------------------------------------

void RosterStore::NewRosterHeader(int holes) {
    // Each fixed-width text is filled to its full width with spaces, as the record layouts keep
    // them. Only CurrentHeader changes; nothing is written.
    RosterHeader h;
    bool nine = holes == 9;
    h.FileVersion = kRosterFileVersion;
    h.OrgName = padRight("", 40);
    h.OrgAddress1 = h.OrgAddress2 = h.OrgAddress3 = padRight("", 30);
    h.OrgPhone = padRight("", 20);
    h.NumberHolesMode = static_cast<uint8_t>(nine ? 9 : 18);
    h.RecalcNeeded = 0;
    // 639 = 1+2+4+8+16+32+64+512: every option bit except OptAllowAnyScore and OptAllowZeroRating.
    h.OptionFlags = kDefaultOptionFlags;
    h.LastCourse = 1;
    h.LastTee = {1, 1};
    h.HandicapCourse.fill(1);
    h.HandicapTee.fill(1);
    h.Reserved1 = {" ", " "};
    h.LastRating = 0;
    h.LastSlope = 113;
    h.LastNineCourse = 0;
    h.LastNineTee = {0, 0};
    h.Reserved2 = {" ", " "};
    h.LastNineRating = 36;
    h.LastNineSlope = 113;
    h.HomeCourse = 1;
    h.HomeTee = {1, 1};
    Date now = nowDate();
    h.LastRevisionDate = h.PreviousRevisionDate = h.SeasonStartDate = h.HistoryDate = now;
    h.HandicapMode = 1;
    h.HandicapPercent = 80;
    h.HandicapNumScores = 10;
    h.HandicapMinScores = 1;
    // Index 0 is men and 1 is ladies; a nine-hole roster takes half of each 18-hole maximum and
    // ceiling (18.2 is half of 36.4).
    h.HandicapMax = nine ? std::array<int16_t, 2>{18, 20} : std::array<int16_t, 2>{36, 40};
    h.IndexCeiling = nine ? std::array<float, 2>{18.2f, 20.2f} : std::array<float, 2>{36.4f, 40.4f};
    h.SortColumn.fill(1);
    h.SortHow.fill(-1);
    for (size_t i = 0; i < 20; ++i)
        h.MiscTextName[i] = padRight(numbered("Misc Text", i + 1), 12);
    for (size_t i = 0; i < 5; ++i)
        h.MiscDateName[i] = padRight(numbered("Misc Date", i + 1), 12);
    for (size_t i = 0; i < 5; ++i)
        h.MiscCurrName[i] = padRight(numbered("Misc Curr", i + 1), 12);
    h.InternetFlag = 1;
    h.RosterGuid = padRight(NewGuidText(), 32);
    h.MasterPassword = padRight("", 12);
    h.WebOrgName = h.WebOrgPhone = padRight("", 40);
    h.WebOrgEmail = padRight("", 60);
    CurrentHeader = h;
}

void RosterStore::NewGolferRecord() {
    // RecordNumber 0 keeps the record out of use (inUse is false) until a slot number is given to
    // it. Only CurrentGolfer is set; nothing is written.
    GolferRecord g;
    g.RecordNumber = 0;
    g.PrintFlag = 255;
    g.FirstName = padRight("", 11);
    g.LastName = padRight("", 16);
    for (auto& line : g.HomeAddress)
        line = padRight("", 30);
    for (auto& line : g.WorkAddress)
        line = padRight("", 30);
    g.HomePhone = g.WorkPhone = g.Fax = padRight("", 20);
    g.Email = padRight("", 60);
    g.GroupText = padRight("", 20);
    g.Flight = "A";
    g.IndexScreen = padRight("", 5);
    g.HandicapScreen = padRight("", 6);
    g.MiscT1 = padRight("", 30);
    g.MiscT2 = g.MiscT3 = padRight("", 20);
    g.MiscT4 = g.MiscT5 = padRight("", 10);
    Date now = nowDate();
    g.MiscD1 = g.MiscD2 = g.DueDate = now;
    g.DueNotes = padRight("", 30);
    g.Comments = padRight("", 200);
    g.WebFlags = 1;
    g.GolferGuid = padRight(NewGuidText(), 32);
    g.Password = padRight("QBlankPwdQ", 12);
    g.WhsStartIndex = padRight("", 6);
    g.WhsStartDate = padRight("", 8);
    g.WhsLowIndex = padRight("", 6);
    g.WhsCap = " ";
    g.Reserved2 = padRight("", 1881);
    CurrentGolfer = g;
}

void RosterStore::ClearWorkScore() {
    // A zeroed entry dated today.
    WorkScore = ScoreEntry{};
    WorkScore.ScoreDate = nowDate();
}

void RosterStore::ClearScoreHistory() {
    ClearWorkScore();
    // All 300 entries become that entry, so even empty ones carry today's date rather than zero.
    CurrentScores.entries.fill(WorkScore);
}

// ---- system file ------------------------------------------------------------------

bool RosterStore::OpenSystemFile() {
    // When the system file cannot be opened, the defaults go only into CurrentSystem and false is
    // returned; SaveSystemRecord tries the open again later.
    if (!system_.open(systemFilePath(), SystemRecord::kSize)) {
        CurrentSystem = SystemRecord{};
        CurrentSystem.SystemVersion = kSystemVersion;
        CurrentSystem.LastRoster = padRight("None", 128);
        CurrentSystem.MainView = padRight("None", 60);
        CurrentSystem.OpenInProgress = 0;
        return false;
    }
    CurrentSystem = SystemRecord::decode(system_.read(1));
    // A record of another version is replaced by defaults and written back. The LastRoster "None"
    // then opens only if a roster of that name exists.
    if (CurrentSystem.SystemVersion != kSystemVersion) {
        CurrentSystem.SystemVersion = kSystemVersion;
        CurrentSystem.LastRoster = padRight("None", 128);
        CurrentSystem.MainView = padRight("None", 60);
        CurrentSystem.Reserved = 0;
        // A new system file has no opening in progress: a roster named in it before
        // the first start (a sample roster) opens then.
        CurrentSystem.OpenInProgress = 0;
        return SaveSystemRecord();
    }
    return true;
}

bool RosterStore::SaveSystemRecord() {
    // Opens the system file on demand, so a save after a failed OpenSystemFile tries once more.
    if (!system_.isOpen() && !system_.open(systemFilePath(), SystemRecord::kSize)) return false;
    return system_.write(1, CurrentSystem.encode());
}

// ---- record I/O ---------------------------------------------------------------------

bool RosterStore::readHeader() {
    Bytes b;
    // CurrentHeader is decoded even when the read fails.
    bool ok = header_.read(1, b);
    CurrentHeader = RosterHeader::decode(b);
    // A header file shorter than one record is damaged, not an old roster: it must
    // not be taken for one and "upgraded" over the golfers' records.
    return ok && header_.recordCount() >= 1;
}

bool RosterStore::writeHeader() {
    return header_.write(1, CurrentHeader.encode()) && afterWrite();
}

bool RosterStore::afterWrite() {
    // Outside an action every write passes. Inside one, held records go to disk once they exceed 8
    // MiB. For golfer (2804) and score (14700) records of distinct slots, not counting the header,
    // that happens at the 480th score write (480 × 17504 = 8401920 bytes). The first failed flush
    // latches actionFailed_, so that write and every later write of the action return false
    // without another flush.
    if (!journal_) return true;
    if (!actionFailed_ && journal_->heldBytes() > kHeldBytesLimit && !journal_->flush())
        actionFailed_ = true;
    return !actionFailed_;
}

int RosterStore::GolferSlotCount() const {
    // A file with more records still counts as 32767 slots, the most the 16-bit RecordNumber can
    // address.
    return static_cast<int>(std::min<long long>(golfers_.recordCount(), kMaxSlot));
}

void RosterStore::clampScoreCounters(GolferRecord& g) {
    // Counters from the file are forced into 0..300: -5 becomes 0, and 400 becomes 300.
    for (int16_t* c : {&g.TotalScores, &g.SeasonScores, &g.NewScores, &g.PreviousScores})
        *c = static_cast<int16_t>(std::clamp<int>(*c, 0, kMaxScores));
}

bool RosterStore::readGolfer(int slot, GolferRecord& out) const {
    Bytes b;
    // An out-of-range slot or a failed read still yields a record of all zero bytes, so
    // RecordNumber is 0 and inUse is false; the result is false.
    bool ok = slot >= 1 && slot <= kMaxSlot && golfers_.read(slot, b);
    if (!ok) b.assign(GolferRecord::kSize, 0);
    out = GolferRecord::decode(b);
    clampScoreCounters(out);
    return ok;
}

bool RosterStore::writeGolfer(int slot, const GolferRecord& g) {
    return writeGolferBytes(slot, g.encode());
}

bool RosterStore::writeGolferBytes(int slot, const Bytes& record) {
    // Accepts only whole records of exactly kSize bytes, for slots 1..32767.
    return slot >= 1 && slot <= kMaxSlot && record.size() == GolferRecord::kSize &&
           golfers_.write(slot, record) && afterWrite();
}

int RosterStore::readGolferBlock(int firstSlot, int count, Bytes& out) const {
    out.clear();
    if (firstSlot < 1 || firstSlot > kMaxSlot || count < 1) return 0;
    // The count is cut so the read stops at slot 32767: asking for 64 from slot 32760 reads at
    // most 8. The result is the number of records actually read.
    count = std::min(count, kMaxSlot - firstSlot + 1);
    return static_cast<int>(golfers_.readRecords(firstSlot, count, out));
}

int RosterStore::scanGolfers(int firstSlot, GolferTexts texts,
                             const std::function<bool(int, const GolferRecord&)>& visit) const {
    constexpr int kBlock = 64; // 180 KB of golfer records per read
    const int slots = GolferSlotCount();
    Bytes block;
    GolferRecord g;
    // Walks the slots in blocks of 64, decoding into one reused record with only the texts asked
    // for. It returns the first slot visit accepts, or 0, and a block that reads no record ends
    // the walk.
    for (int first = std::max(firstSlot, 1); first <= slots; first += kBlock) {
        const int n = readGolferBlock(first, std::min(kBlock, slots - first + 1), block);
        for (int i = 0; i < n; ++i) {
            golferInBlock(block, i, g, texts);
            if (visit(first + i, g)) return first + i;
        }
        if (n < 1) break;
    }
    return 0;
}

void RosterStore::golferInBlock(const Bytes& block, int i, GolferRecord& out, GolferTexts texts) {
    // A negative index counts as 0; an index past the block gives a size of 0, which decodeFrom
    // reads as a cut record.
    const size_t at = static_cast<size_t>(std::max(i, 0)) * GolferRecord::kSize;
    const size_t size = at < block.size() ? std::min(GolferRecord::kSize, block.size() - at) : 0;
    out.decodeFrom(block.data() + (size ? at : 0), size, texts);
    clampScoreCounters(out);
}

bool RosterStore::readScores(int slot, ScoreHistory& out) const {
    return readFirstScores(slot, kMaxScores, out);
}

bool RosterStore::readFirstScores(int slot, int count, ScoreHistory& out) const {
    // Only the first count entries are read (20 entries are 980 bytes), and decodeFrom leaves the
    // rest of out empty. A failure gives an empty history and false.
    const size_t length = static_cast<size_t>(std::clamp(count, 0, kMaxScores)) * ScoreEntry::kSize;
    Bytes b;
    bool ok = slot >= 1 && slot <= kMaxSlot && scores_.readStart(slot, length, b);
    if (!ok) b.clear();
    out.decodeFrom(b);
    return ok;
}

bool RosterStore::writeScores(int slot, const ScoreHistory& s) {
    return writeScoreBytes(slot, s.encode());
}

bool RosterStore::readScoreBytes(int slot, Bytes& out) const {
    const bool ok = slot >= 1 && slot <= kMaxSlot && scores_.read(slot, out);
    // A failure leaves 14700 zero bytes in out.
    if (!ok) out.assign(ScoreHistory::kSize, 0);
    return ok;
}

bool RosterStore::writeScoreBytes(int slot, const Bytes& record) {
    return slot >= 1 && slot <= kMaxSlot && record.size() == ScoreHistory::kSize &&
           scores_.write(slot, record) && afterWrite();
}

// The overloads without a record read into and write from CurrentGolfer and CurrentScores.
bool RosterStore::readGolfer(int slot) {
    return readGolfer(slot, CurrentGolfer);
}
bool RosterStore::writeGolfer(int slot) {
    return writeGolfer(slot, CurrentGolfer);
}
bool RosterStore::readScores(int slot) {
    return readScores(slot, CurrentScores);
}
bool RosterStore::writeScores(int slot) {
    return writeScores(slot, CurrentScores);
}

// ---- slots ------------------------------------------------------------------------------

int RosterStore::FindGolferById(int32_t id) {
    // The scan decodes no texts; the matching slot, or the last one, is then read in full into
    // CurrentGolfer. Returns 0 when no golfer has the ID; with no slots, CurrentGolfer is left as
    // it was.
    const int found = scanGolfers(1, GolferText::None,
                                  [id](int, const GolferRecord& g) { return g.IDNum == id; });
    // CurrentGolfer ends as the last golfer read, as a slot-by-slot search leaves it.
    const int last = found ? found : GolferSlotCount();
    if (last >= 1) readGolfer(last);
    return found;
}

int RosterStore::FindFreeSlot(int startAt) {
    if (startAt < 1) startAt = 1;
    const int found = scanGolfers(startAt, GolferText::None,
                                  [](int, const GolferRecord& g) { return g.RecordNumber <= 0; });
    // With no free slot, the slot after the file's end is used, but never one below startAt: with
    // 10 slots all in use, startAt 3 gives 11 and startAt 15 gives 15.
    return found ? found : std::max(GolferSlotCount() + 1, startAt);
}

bool RosterStore::SkipGolfer() const {
    return SkipGolfer(CurrentGolfer);
}

bool RosterStore::SkipGolfer(const GolferRecord& g) const {
    // A record not in use is always skipped. ShowFilter 0 or 1 keeps only golfers whose sexIndex
    // matches it, and any other value keeps all; with filter 1, a golfer with Sex 0 is skipped.
    if (!g.inUse()) return true;
    return (env_.ShowFilter == 0 || env_.ShowFilter == 1) && env_.ShowFilter != g.sexIndex();
}

} // namespace bw
