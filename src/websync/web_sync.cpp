/*
 * Carries scores posted online into the open roster and the roster's public data up to the web
 * store. synchronize first runs each pending score through postScore, which drives ScoreEntryModel
 * with a RefusingAsker, inside one RosterWriteGuard, then marks the results in the store in one
 * transaction. It next gathers each web golfer's public data, a password credential chosen by a
 * keyed fingerprint, and the tees open for posting, all outside any store transaction. A second
 * store transaction writes golfers, credentials, removals, tees and two settings.
 */
#include "websync/web_sync.h"

#include "common/files.h"
#include "common/text.h"
#include "handicap/handicap_explain.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_explain.h"
#include "scores/entry_macro.h"
#include "scores/score_card_model.h"
#include "scores/score_entry_model.h"
#include "store/roster_write_guard.h"
#include "views/grid_column.h"
#include "webstore/web_secrets.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>

namespace bw::web {
namespace {

// Caps how many of a golfer's scores go up.
constexpr int kScoresShown = 20;

// Trims before converting, so padded record fields arrive without trailing spaces.
std::string utf8(const std::string& cp1252) {
    return cp1252ToUtf8(trim(cp1252));
}

// Answers every question with its default button (No for "Is score correct?") and
// keeps what was asked: a golfer posting online cannot be asked, so the score waits
// for the secretary with the question as its reason.
class RefusingAsker : public Asker {
  public:
    Answer ask(const Message& m) override {
        if (!m.text.empty()) last = m;
        // Messages offering only Ok get Ok; all others get their default button. Only messages
        // with text replace last.
        return m.buttons == Buttons::Ok ? Answer::Ok : m.defaultButton;
    }
    // Any request for typed input is cancelled, and its message is kept even when its text is
    // empty.
    std::optional<std::string> input(const Message& m, const std::string&) override {
        last = m;
        return std::nullopt;
    }
    Message last;
};

std::optional<int> wholeNumber(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be digits: "12a", "", " 5" and "+5" all give nullopt.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// The history holds this round already: same day, course, tee and adjusted score,
// posted over the internet.
bool alreadyPosted(const RosterStore& st, const ScoreEntry& w) {
    // Positions run from 1 to scoreCount over CurrentScores, which postScore loaded with
    // readScores.
    for (int p = 1; p <= st.CurrentGolfer.scoreCount(); ++p) {
        const ScoreEntry& e = st.CurrentScores.at(p);
        if (dateOnly(e.ScoreDate) == dateOnly(w.ScoreDate) && e.CourseNumber == w.CourseNumber &&
            e.TeeNumber == w.TeeNumber && e.AdjustedScore == w.AdjustedScore &&
            (e.ScoreFlags & ScoreInternet))
            return true;
    }
    return false;
}

struct Posting {
    bool accepted = false;
    bool writeFailed = false;
    std::string reason; // UTF-8
};

Posting refusal(const std::string& cp1252) {
    return {false, false, cp1252ToUtf8(cp1252)};
}

// One pending score through score entry, as the secretary would type it.
Posting postScore(Program& p, const PendingScore& s) {
    RosterStore& st = p.store;
    auto id = wholeNumber(s.golferId);
    // A missing, non-numeric or non-positive ID gives slot 0 and is refused at once.
    int slot = id && *id > 0 ? st.FindGolferById(*id) : 0;
    if (slot <= 0) return refusal("No golfer with ID " + s.golferId + " is in the roster.");
    st.readGolfer(slot);
    st.readScores(slot);
    // Counters are clamped after reading, before score entry relies on them.
    RosterStore::clampScoreCounters(st.CurrentGolfer);
    // Bit 1 of WebFlags is the same web-access test usablePassword and synchronize use.
    if (!(st.CurrentGolfer.WebFlags & 1)) return refusal("The golfer has no website access.");
    auto date = parseDate(s.date);
    if (!date) return refusal("The date " + s.date + " cannot be read.");
    if (*date > todayDate()) return refusal("The date is in the future.");

    RefusingAsker asker;
    ScoreEntryModel form(st);
    form.firstLoad(*date);
    // Set before activate, so the form is activated with no entry macro.
    st.env().EntryMacro = EntryMacros::None;
    form.activate(ScoreAction::Add, 1, asker);
    const int sex = st.CurrentGolfer.sexIndex();
    if (s.course <= 0 || !form.choice.chooseCourse(s.course, sex) ||
        !form.choice.chooseTee(s.tee, sex))
        return refusal("The course and tee are not in the roster's course list.");
    form.afterChoice();
    if (!form.selectType(3)) return refusal("Internet scores are not offered on this roster.");
    form.date = *date;
    if (!s.holes.empty()) {
        // checkScoreCard must pass before openScoreCard; its message becomes the refusal reason.
        if (Outcome card = form.checkScoreCard(); !card) return refusal(card.message.text);
        ScoreCardModel card = form.openScoreCard();
        auto parts = splitTrimmed(s.holes, ',');
        const auto& holes = card.shownHoles();
        // The hole list must match the card exactly: 9 shown holes and "4,5,3" refuse with "The
        // card needs strokes for 9 holes."
        if (parts.size() != holes.size())
            return refusal("The card needs strokes for " + std::to_string(holes.size()) +
                           " holes.");
        for (size_t i = 0; i < holes.size(); ++i) {
            auto strokes = wholeNumber(parts[i]);
            // Each hole takes 1 to 20 strokes; a bad hole refuses the whole score and names that
            // hole.
            if (!strokes || *strokes < 1 || *strokes > 20)
                return refusal("Hole " + std::to_string(holes[i]) + ": not a number of strokes.");
            card.setStrokes(holes[i], *strokes);
        }
        form.takeScoreCard(card);
    } else {
        form.scoreText = std::to_string(s.score);
    }
    // Score entry's own checks and the round as it would be stored.
    ScoreEntry probe = st.WorkScore;
    probe.CourseNumber = static_cast<int16_t>(form.choice.course);
    probe.TeeNumber = static_cast<uint8_t>(form.choice.tee);
    probe.ScoreDate = *date;
    // The score box value is clamped before the byte cast: 300 becomes 255 rather than wrapping.
    probe.AdjustedScore = static_cast<uint8_t>(std::clamp(scoreBoxValue(form.scoreText), 0, 255));
    if (alreadyPosted(st, probe)) return refusal("This score is already in the roster.");
    Outcome r = form.ok(asker);
    if (!r) {
        // When the outcome carries no message, the last question the asker refused (such as "Is
        // score correct?") is the reason.
        const Message& why = r.message.empty() ? asker.last : r.message;
        return refusal(why.text.empty() ? std::string("The score was not accepted.") : why.text);
    }
    // writeFailed marks a disk failure, which makes synchronize roll back instead of recording a
    // refusal.
    if (!st.writeGolferScoresAndHeader(slot)) return {false, true, {}};
    return {true, false, {}};
}

std::string courseLabel(const CourseLibrary& lib, int course, int tee) {
    if (course <= 0) return "(Away course)";
    const CourseRecord& c = lib.peekCourse(course);
    std::string label = utf8(c.CourseName);
    // Tee names exist for tees 1 to 6; an empty name leaves the label as the course name alone,
    // otherwise "Course - Tee".
    if (tee >= 1 && tee <= 6) {
        std::string t = utf8(c.TeeName[static_cast<size_t>(tee - 1)]);
        if (!t.empty()) label += " - " + t;
    }
    return label;
}

// Picks the WHS or the older explanation by the roster's handicap mode; steps stay empty when the
// explanation fails and are converted to UTF-8.
std::vector<std::string> explainSteps(Program& p, int slot) {
    HandicapRun run(p.store, p.courses);
    std::vector<std::string> steps;
    if (isWhsMethod(p.store.CurrentHeader.HandicapMode)) {
        HandicapRun::WhsExplanation e;
        if (run.explainWhs(slot, e))
            steps = WhsExplainSteps(e.result, e.courseHandicap, "YYYY-MM-DD");
    } else {
        CalcTrace trace;
        if (run.explainGolfer(slot, trace)) steps = ExplainSteps(trace, "YYYY-MM-DD");
    }
    for (auto& s : steps)
        s = cp1252ToUtf8(s);
    return steps;
}

WebGolfer publicData(Program& p, int slot, const GolferRecord& g, GridColumnClass& columns) {
    RosterStore& st = p.store;
    WebGolfer w;
    w.id = std::to_string(g.IDNum);
    w.name = utf8(trim(g.FirstName) + " " + trim(g.LastName));
    w.index = utf8(g.IndexScreen);
    // The columns read this golfer only while set; the pointer is cleared before returning, as g
    // is reused by the caller.
    columns.setGolfer(&g);
    for (int n = 1; n <= 5; ++n) {
        // Only handicap columns whose course is set go up, keyed "Hcp1" to "Hcp5", labelled by the
        // column's description or else by the key.
        if (st.CurrentHeader.HandicapCourse[static_cast<size_t>(n - 1)] <= 0) continue;
        const std::string key = "Hcp" + std::to_string(n);
        const GridColumn* c = columns.find(key);
        w.handicaps.push_back(
            {c ? utf8(c->ColumnDescription) : key, utf8(columns.RetrieveDataforGrid(key).text)});
    }
    columns.setGolfer(nullptr);
    ScoreHistory scores;
    st.readScores(slot, scores);
    // A count of 35 gives 20 scores; a negative count gives none.
    const int count = std::min(std::clamp<int>(g.TotalScores, 0, 300), kScoresShown);
    for (int i = 1; i <= count; ++i) {
        const ScoreEntry& e = scores.at(i);
        w.scores.push_back({formatDate(e.ScoreDate, "YYYY-MM-DD"),
                            courseLabel(p.courses, e.CourseNumber, e.TeeNumber), e.AdjustedScore,
                            scoreTypeLetters(e.ScoreFlags), (e.ScoreFlags & ScoreUsed) != 0});
    }
    w.explain = explainSteps(p, slot);
    return w;
}

// The password a golfer may sign in with (Windows-1252 as stored); empty when none.
std::string usablePassword(const GolferRecord& g) {
    std::string pw = trim(g.Password);
    // A password needs web access and at least three characters after trimming; the literal
    // QBlankPwdQ, in any case, counts as none.
    if (!(g.WebFlags & 1) || pw.size() < 3 || equalsNoCase(pw, "QBlankPwdQ")) return {};
    return pw;
}

std::vector<WebTee> teesOffered(Program& p) {
    std::vector<WebTee> out;
    CourseTeeChoice choice(p.courses);
    // Any hole mode other than 9 lists 18-hole courses.
    choice.fillCourseList(p.store.CurrentHeader.NumberHolesMode == 9 ? 9 : 18);
    const auto& courses = choice.courseList();
    for (size_t i = 1; i < courses.size(); ++i) {
        if (!choice.chooseCourseEntry(static_cast<int>(i), 0)) continue;
        const int course = choice.course;
        if (course <= 0) continue;
        const CourseRecord& c = p.courses.peekCourse(course);
        for (const std::string& entry : choice.teeList()) {
            if (entry.empty()) continue;
            // The tee number is the entry's last character: an entry ending in "3" gives tee 3;
            // anything outside 1 to 5 is skipped.
            const int tee = entry.back() - '0';
            if (tee < 1 || tee > 5) continue;
            // Bit tee of ParTeeMask says pars are stored for that tee; then holes is 18 when the
            // course has 18 holes (either sign), otherwise 9, and 0 without pars.
            const bool pars = (c.ParTeeMask >> tee) & 1;
            out.push_back({course, tee, courseLabel(p.courses, course, tee),
                           pars ? (std::abs(c.CourseHoles) == 18 ? 18 : 9) : 0});
        }
    }
    return out;
}

} // namespace

std::string scoreTypeLetters(uint8_t f) {
    const bool i = f & ScoreInternet;
    // Internet pairs are tested before single flags: Combined plus Internet gives "CI", but
    // Penalty plus Internet gives "P".
    if ((f & ScoreCombined) && i) return "CI";
    if ((f & ScoreAway) && i) return "AI";
    if ((f & ScoreTournament) && i) return "TI";
    if (f & ScoreCombined) return "C";
    if (f & ScorePenalty) return "P";
    if (i) return "I";
    if (f & ScoreAway) return "A";
    if (f & ScoreTournament) return "T";
    return "";
}

std::string syncReport(const SyncResult& r) {
    // With no counted change the report is one line; refusals follow one per line otherwise.
    if (r.changes() == 0) return "The website was up to date: nothing changed.";
    std::string text = "Scores posted online: " + std::to_string(r.accepted) + " accepted, " +
                       std::to_string(r.refused) +
                       " refused.\nGolfers on the website: " + std::to_string(r.golfersChanged) +
                       " changed, " + std::to_string(r.golfersRemoved) + " removed, " +
                       std::to_string(r.credentialsChanged) + " passwords changed.";
    if (r.teesChanged) text += "\nThe courses and tees for posting changed.";
    for (const auto& line : r.refusals)
        text += "\nRefused: " + line;
    return text;
}

std::string companionAddress(WebStore& store) {
    return store.setting("address").value_or("http://127.0.0.1:8080/");
}

std::string fingerprintKey(const std::string& dataFolder) {
    const std::string path = dataFolder + "webstore.key";
    // A 64-character key file is reused; a file of any other length is replaced by a new key.
    if (auto key = readWholeFile(path); key && key->size() == 64) return *key;
    std::string key = randomHex(32);
    // The umask makes a newly created file owner-only; chmod then also narrows a file that already
    // existed, whose mode umask leaves alone.
    mode_t old = umask(077);
    bool written = writeWholeFile(path, key);
    umask(old);
    if (!written) return {};
    chmod(path.c_str(), 0600);
    return key;
}

SyncResult synchronize(Program& p, WebStore& store) {
    SyncResult result;
    RosterStore& st = p.store;
    // Only an InternetFlag of exactly 1 allows a sync.
    if (st.CurrentHeader.InternetFlag != 1) return SyncResult::failed(kNotOnWebText);
    const std::string key = fingerprintKey(p.env.DataFolder);
    if (key.empty())
        return SyncResult::failed("The key file " + p.env.DataFolder +
                                  "webstore.key cannot be made.");

    // Scores first, so that the data going up already holds them. All of them enter
    // the roster as one action; only once it is on disk are they marked in the store
    // (a sync stopped in between finds them in the roster next time).
    std::vector<std::pair<PendingScore, Posting>> settled;
    {
        RosterWriteGuard guard(st);
        for (const PendingScore& s : store.pendingScores()) {
            Posting r = postScore(p, s);
            if (r.writeFailed) {
                // After a failed write the loop stops; the scores not reached stay pending in the
                // store for the next sync.
                guard.rollback();
                break;
            }
            settled.emplace_back(s, std::move(r));
        }
        if (!guard.commit()) {
            // The roster's files are as they were; so is the header held in memory.
            st.readHeader();
            return SyncResult::failed("The roster could not be written; the scores posted "
                                      "online wait for the next synchronization.");
        }
    }
    // Settling runs in one store transaction; any exception rolls it back and is rethrown.
    store.begin();
    try {
        for (const auto& [s, r] : settled) {
            store.settleScore(s.id, r.accepted ? PendingStatus::Accepted : PendingStatus::Refused,
                              r.reason);
            if (!r.accepted)
                result.refusals.push_back("ID " + s.golferId + ", " + s.date + ": " + r.reason);
            ++(r.accepted ? result.accepted : result.refused);
        }
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }

    // What goes up is gathered first: the slow password hashes are made outside the
    // store's transaction, which then holds only quick writes.
    struct Up {
        WebGolfer golfer;
        std::optional<WebCredential> credential; // nullopt: unchanged
    };
    std::vector<Up> up;
    std::vector<std::string> ids;
    // Column properties are assigned once and shared by every golfer's publicData.
    GridColumnClass columns(st);
    columns.AssignColumnProperties(0);
    GolferRecord g;
    for (int slot = 1; slot <= st.GolferSlotCount(); ++slot) {
        // Skipped are slots that cannot be read, are not in use, lack web access or have no
        // positive ID.
        if (!st.readGolfer(slot, g) || !g.inUse() || !(g.WebFlags & 1) || g.IDNum <= 0) continue;
        Up u{publicData(p, slot, g, columns), std::nullopt};
        // With duplicate IDs the lowest slot wins; later ones send neither data nor password.
        if (std::find(ids.begin(), ids.end(), u.golfer.id) != ids.end()) continue; // first wins
        ids.push_back(u.golfer.id);
        const std::string pw = usablePassword(g);
        // The fingerprint tells an unchanged password without a second slow hash; it is
        // keyed with a secret that stays beside the rosters, which hold the password
        // anyway, so the web store alone gives nothing to guess against.
        const std::string print = pw.empty() ? "" : digestHex(u.golfer.id + "\n" + pw, key);
        auto old = store.credential(u.golfer.id);
        // No password and a stored credential: an empty credential is sent to clear it. A matching
        // fingerprint leaves credential nullopt, so no new hash is made.
        if (pw.empty()) {
            if (old) u.credential = WebCredential{};
        } else if (!old || !sameSecret(old->fingerprint, print)) {
            u.credential = WebCredential{hashPassword(cp1252ToUtf8(pw)), print};
            if (u.credential->hash.empty())
                return SyncResult::failed("A password could not be hashed.");
        }
        up.push_back(std::move(u));
    }
    const auto tees = teesOffered(p);

    // All uploads share one transaction, so golfers, credentials, removals of IDs not in ids, tees
    // and settings land together or not at all.
    store.begin();
    try {
        for (const Up& u : up) {
            if (store.putGolfer(u.golfer)) ++result.golfersChanged;
            if (u.credential && store.putCredential(u.golfer.id, *u.credential))
                ++result.credentialsChanged;
        }
        result.golfersRemoved = store.removeGolfersExcept(ids);
        result.teesChanged = store.putTees(tees);
        store.putSetting("club", utf8(st.CurrentHeader.WebOrgName));
        store.putSetting("roster", utf8(st.env().CurrentRosterName));
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
    return result;
}

} // namespace bw::web
