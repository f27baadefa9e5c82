// The embedded store: one SQLite file in write-ahead-log mode, so the server's
// readers and the synchronization's writer (another process) work side by side.
// Every statement is prepared with bound parameters.
#include "webstore/web_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <tuple>

namespace bw::web {

// Gives the text stored in pending_scores.status for each status; statusOf below reads it back, so
// the two spellings must change together. The return after the switch is reached only for a value
// outside the three enumerators.
std::string statusText(PendingStatus s) {
    switch (s) {
    case PendingStatus::Pending:
        return "pending";
    case PendingStatus::Accepted:
        return "accepted";
    case PendingStatus::Refused:
        return "refused";
    }
    return "pending";
}

// Joins folder and file name with exactly one slash: "/srv/club" and "/srv/club/" both give
// "/srv/club/webstore.db". An empty folder gives the bare "webstore.db", which is then relative to
// the working directory.
std::string webStorePath(const std::string& appFolder) {
    std::string f = appFolder;
    if (!f.empty() && f.back() != '/') f += '/';
    return f + "webstore.db";
}

namespace {

// Any text other than "accepted" or "refused", including an empty or unknown one, reads back as
// Pending.
PendingStatus statusOf(const std::string& text) {
    if (text == "accepted") return PendingStatus::Accepted;
    if (text == "refused") return PendingStatus::Refused;
    return PendingStatus::Pending;
}

// Run on every open through sqlite3_exec, which executes the statements one after another; IF NOT
// EXISTS makes reopening an existing file change nothing. golfer_lines keeps all three of a
// golfer's lists in one table, told apart by kind and ordered by n. failures has no primary key,
// so one key may have many rows; its index serves the lookups by key and time.
const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS golfers (id TEXT PRIMARY KEY, name TEXT NOT NULL,
  idx TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS golfer_lines (id TEXT NOT NULL, kind INTEGER NOT NULL,
  n INTEGER NOT NULL, a TEXT NOT NULL, b TEXT NOT NULL, c TEXT NOT NULL,
  score INTEGER NOT NULL, used INTEGER NOT NULL, PRIMARY KEY (id, kind, n));
CREATE TABLE IF NOT EXISTS credentials (id TEXT PRIMARY KEY, hash TEXT NOT NULL,
  fingerprint TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tees (course INTEGER NOT NULL, tee INTEGER NOT NULL,
  label TEXT NOT NULL, holes INTEGER NOT NULL, PRIMARY KEY (course, tee));
CREATE TABLE IF NOT EXISTS pages (name TEXT PRIMARY KEY, title TEXT NOT NULL,
  type TEXT NOT NULL, html TEXT NOT NULL, updated INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS pending_scores (id INTEGER PRIMARY KEY AUTOINCREMENT,
  golfer TEXT NOT NULL, date TEXT NOT NULL, course INTEGER NOT NULL, tee INTEGER NOT NULL,
  score INTEGER NOT NULL, holes TEXT NOT NULL, status TEXT NOT NULL, reason TEXT NOT NULL,
  posted INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sheets (id INTEGER PRIMARY KEY AUTOINCREMENT, event TEXT NOT NULL,
  date TEXT NOT NULL, closes INTEGER NOT NULL, lim INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sheet_entries (sheet INTEGER NOT NULL, golfer TEXT NOT NULL,
  name TEXT NOT NULL, signed INTEGER NOT NULL, PRIMARY KEY (sheet, golfer));
CREATE TABLE IF NOT EXISTS sessions (digest TEXT PRIMARY KEY, who TEXT NOT NULL,
  csrf TEXT NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS failures (key TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS failures_key ON failures (key, at);
)sql";

// These values are written into golfer_lines.kind, so renumbering them would misread rows already
// stored. Because reading orders by kind, handicaps come back before scores, and scores before
// explanations.
enum LineKind { kHandicap = 1, kScore = 2, kExplain = 3 };

// One prepared statement with its bound values; finalized when it goes.
class Stmt {
  public:
    // Compiles the SQL text up to its terminating zero (-1). Only the first statement is prepared,
    // since the tail pointer is discarded. A failure throws, so a constructed Stmt always holds a
    // statement.
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
            throw WebStoreError(std::string("web store: ") + sqlite3_errmsg(db));
    }
    // Copying is deleted so that no two objects finalize the same statement.
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // n_ starts at 0 and is pre-incremented, so the first bind fills placeholder 1, and calls must
    // follow the order of the "?" in the SQL. SQLITE_TRANSIENT makes SQLite copy the bytes, so the
    // string may be destroyed before the statement runs.
    Stmt& bind(const std::string& v) {
        sqlite3_bind_text(s_, ++n_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& bind(int64_t v) {
        sqlite3_bind_int64(s_, ++n_, v);
        return *this;
    }
    // Sends int arguments, including the unscoped LineKind values, to the 64-bit integer binding,
    // so they are stored as integers and not as text.
    Stmt& bind(int v) { return bind(static_cast<int64_t>(v)); }
    // True while there is a row.
    bool step() {
        // Any result other than a row or completion, such as a busy database after the timeout or
        // a constraint violation, becomes a WebStoreError carrying the connection's latest
        // message.
        int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw WebStoreError(std::string("web store: ") + sqlite3_errmsg(db_));
    }
    // Steps to SQLITE_DONE and discards any rows; the writing statements use it.
    void run() {
        while (step()) {
        }
    }
    // Uses the column's byte count rather than stopping at the first zero byte. A NULL column
    // gives a null pointer and comes back as "". Meaningful only after step() has returned true.
    std::string text(int c) const {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, c))) : "";
    }
    int64_t integer(int c) const { return sqlite3_column_int64(s_, c); }

  private:
    // Kept only to fetch error messages for thrown errors.
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
    // Never reset, so each Stmt is bound with one set of values and run once.
    int n_ = 0;
};

// Every public method locks m_. The mutex is recursive, so a locked method can call exec, and Tx
// can run inside a method that already holds the lock. putGolfer, removeGolfersExcept,
// putCredential, putTees and putPage read through another public method before they take the lock
// to write.
class SqliteWebStore final : public WebStore {
  public:
    // FULLMUTEX makes SQLite serialize use of the connection itself. NOFOLLOW refuses a path that
    // is a symbolic link. Without create, a file that does not exist makes opening fail.
    SqliteWebStore(const std::string& path, bool create) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
        if (create) flags |= SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // sqlite3_open_v2 may return a handle even when it fails, and that handle must be
            // closed; a null handle means the allocation itself failed.
            std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw WebStoreError("cannot open the web store " + path + ": " + why);
        }
        // Password hashes and session digests: for the owner's eyes only (the log files
        // SQLite makes beside it take the same mode).
        if (create) ::chmod(path.c_str(), 0600);
        // Waits up to 10 seconds for a lock held by another connection, such as the
        // synchronization's writer, before a statement reports SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 10000);
        try {
            exec("PRAGMA journal_mode=WAL");
            exec("PRAGMA synchronous=NORMAL");
            exec("PRAGMA foreign_keys=ON");
            exec(kSchema);
        } catch (...) {
            sqlite3_close(db_);
            db_ = nullptr;
            throw;
        }
    }
    // sqlite3_close accepts a null handle, so a store whose opening failed needs nothing special
    // here.
    ~SqliteWebStore() override { sqlite3_close(db_); }

    // ---- golfers
    std::optional<WebGolfer> golfer(const std::string& id) override {
        // Reads the golfer's row first; an unknown id returns nothing without querying the lines.
        // The line columns mean different things per kind: a handicap uses a and b; a score uses a
        // as date, b as course, c as type, plus score and used; an explanation uses a only.
        std::lock_guard lock(m_);
        Stmt q(db_, "SELECT name, idx FROM golfers WHERE id = ?");
        q.bind(id);
        if (!q.step()) return std::nullopt;
        WebGolfer g;
        g.id = id;
        g.name = q.text(0);
        g.index = q.text(1);
        Stmt l(db_, "SELECT kind, a, b, c, score, used FROM golfer_lines WHERE id = ? "
                    "ORDER BY kind, n");
        l.bind(id);
        while (l.step()) {
            // A row whose kind is none of the three is skipped.
            switch (l.integer(0)) {
            case kHandicap:
                g.handicaps.push_back({l.text(1), l.text(2)});
                break;
            case kScore:
                g.scores.push_back({l.text(1), l.text(2), static_cast<int>(l.integer(4)), l.text(3),
                                    l.integer(5) != 0});
                break;
            case kExplain:
                g.explain.push_back(l.text(1));
                break;
            }
        }
        return g;
    }

    bool putGolfer(const WebGolfer& g) override {
        // WebGolfer's defaulted == compares every field and the order of each list, so an
        // identical golfer costs no write and returns false, while a reordered list counts as a
        // change.
        if (auto old = golfer(g.id); old && *old == g) return false;
        std::lock_guard lock(m_);
        // The row, the deletion of old lines and the new lines commit together, so a reader never
        // sees a golfer with only part of its lines.
        Tx tx(*this);
        Stmt(db_, "INSERT INTO golfers (id, name, idx) VALUES (?, ?, ?) ON CONFLICT (id) DO "
                  "UPDATE SET name = excluded.name, idx = excluded.idx")
            .bind(g.id)
            .bind(g.name)
            .bind(g.index)
            .run();
        // Deleting first removes leftovers when the new lists are shorter, and frees the (id,
        // kind, n) keys for reuse.
        Stmt(db_, "DELETE FROM golfer_lines WHERE id = ?").bind(g.id).run();
        const char* add = "INSERT INTO golfer_lines (id, kind, n, a, b, c, score, used) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        // n keeps counting across all three kinds: with 2 handicaps, 3 scores and 1 step, they get
        // n 1–2, 3–5 and 6. Reading orders by kind, then n, which restores each list's order.
        int n = 0;
        for (const auto& h : g.handicaps)
            Stmt(db_, add)
                .bind(g.id)
                .bind(kHandicap)
                .bind(++n)
                .bind(h.tees)
                .bind(h.handicap)
                .bind(std::string())
                .bind(0)
                .bind(0)
                .run();
        for (const auto& s : g.scores)
            Stmt(db_, add)
                .bind(g.id)
                .bind(kScore)
                .bind(++n)
                .bind(s.date)
                .bind(s.course)
                .bind(s.type)
                .bind(s.score)
                .bind(s.used ? 1 : 0)
                .run();
        for (const auto& e : g.explain)
            Stmt(db_, add)
                .bind(g.id)
                .bind(kExplain)
                .bind(++n)
                .bind(e)
                .bind(std::string())
                .bind(std::string())
                .bind(0)
                .bind(0)
                .run();
        // Any exception before this point leaves the Tx uncommitted, and its destructor rolls the
        // writes back.
        tx.commit();
        return true;
    }

    std::vector<std::string> golferIds() override {
        std::lock_guard lock(m_);
        // Ordered by id as text, so "10" sorts before "9".
        Stmt q(db_, "SELECT id FROM golfers ORDER BY id");
        std::vector<std::string> out;
        while (q.step())
            out.push_back(q.text(0));
        return out;
    }

    // Works out the ids to drop before taking the lock, with a linear search of keep for each
    // stored id. Example: stored A, B and C with keep {B} removes A and C and returns 2. The
    // golfer's row, lines, credential and sessions go in one transaction.
    int removeGolfersExcept(const std::vector<std::string>& keep) override {
        std::vector<std::string> gone;
        for (const auto& id : golferIds())
            if (std::find(keep.begin(), keep.end(), id) == keep.end()) gone.push_back(id);
        std::lock_guard lock(m_);
        Tx tx(*this);
        for (const auto& id : gone) {
            Stmt(db_, "DELETE FROM golfers WHERE id = ?").bind(id).run();
            Stmt(db_, "DELETE FROM golfer_lines WHERE id = ?").bind(id).run();
            Stmt(db_, "DELETE FROM credentials WHERE id = ?").bind(id).run();
            Stmt(db_, "DELETE FROM sessions WHERE who = ?").bind(id).run();
        }
        tx.commit();
        return static_cast<int>(gone.size());
    }

    std::optional<WebCredential> credential(const std::string& id) override {
        std::lock_guard lock(m_);
        Stmt q(db_, "SELECT hash, fingerprint FROM credentials WHERE id = ?");
        q.bind(id);
        if (!q.step()) return std::nullopt;
        return WebCredential{q.text(0), q.text(1)};
    }

    bool putCredential(const std::string& id, const WebCredential& c) override {
        // Read first, then the lock is taken.
        auto old = credential(id);
        std::lock_guard lock(m_);
        // An empty hash means clear: it returns false when nothing was stored; otherwise the
        // credential and the golfer's sessions are deleted together.
        if (c.hash.empty()) {
            if (!old) return false;
            Tx tx(*this);
            Stmt(db_, "DELETE FROM credentials WHERE id = ?").bind(id).run();
            // A golfer whose access ends is signed out.
            Stmt(db_, "DELETE FROM sessions WHERE who = ?").bind(id).run();
            tx.commit();
            return true;
        }
        // Unchanged when both parts match. A change of fingerprint alone rewrites the row but
        // keeps the sessions.
        if (old && old->hash == c.hash && old->fingerprint == c.fingerprint) return false;
        Tx tx(*this);
        // A new password signs the golfer out everywhere.
        if (old && old->hash != c.hash)
            Stmt(db_, "DELETE FROM sessions WHERE who = ?").bind(id).run();
        Stmt(db_, "INSERT INTO credentials (id, hash, fingerprint) VALUES (?, ?, ?) ON CONFLICT "
                  "(id) DO UPDATE SET hash = excluded.hash, fingerprint = excluded.fingerprint")
            .bind(id)
            .bind(c.hash)
            .bind(c.fingerprint)
            .run();
        tx.commit();
        return true;
    }

    // ---- tees
    std::vector<WebTee> tees() override {
        std::lock_guard lock(m_);
        // Orders by the same key as the sort in putTees, so the two lists there can be compared
        // element by element.
        Stmt q(db_, "SELECT course, tee, label, holes FROM tees ORDER BY label, course, tee");
        std::vector<WebTee> out;
        while (q.step())
            out.push_back({static_cast<int>(q.integer(0)), static_cast<int>(q.integer(1)),
                           q.text(2), static_cast<int>(q.integer(3))});
        return out;
    }

    bool putTees(const std::vector<WebTee>& list) override {
        // Sorts a copy, so a list that differs from the stored one only in order counts as
        // unchanged and returns false.
        auto sorted = [](std::vector<WebTee> v) {
            std::sort(v.begin(), v.end(), [](const WebTee& a, const WebTee& b) {
                return std::tie(a.label, a.course, a.tee) < std::tie(b.label, b.course, b.tee);
            });
            return v;
        };
        if (sorted(list) == tees()) return false;
        std::lock_guard lock(m_);
        Tx tx(*this);
        // The whole table is replaced in one transaction. With INSERT OR REPLACE, a (course, tee)
        // pair given twice keeps the last entry.
        Stmt(db_, "DELETE FROM tees").run();
        for (const auto& t : list)
            Stmt(db_, "INSERT OR REPLACE INTO tees (course, tee, label, holes) VALUES (?, ?, ?, ?)")
                .bind(t.course)
                .bind(t.tee)
                .bind(t.label)
                .bind(t.holes)
                .run();
        tx.commit();
        return true;
    }

    // ---- pages
    std::vector<WebPage> pages() override {
        std::lock_guard lock(m_);
        Stmt q(db_, "SELECT name, title, type, updated FROM pages ORDER BY title, name");
        std::vector<WebPage> out;
        while (q.step())
            out.push_back({q.text(0), q.text(1), q.text(2), "", q.integer(3)});
        return out;
    }

    std::optional<WebPage> page(const std::string& name) override {
        std::lock_guard lock(m_);
        Stmt q(db_, "SELECT title, type, html, updated FROM pages WHERE name = ?");
        q.bind(name);
        if (!q.step()) return std::nullopt;
        return WebPage{name, q.text(0), q.text(1), q.text(2), q.integer(3)};
    }

    bool putPage(const WebPage& p) override {
        // updated is not compared, so content that is the same keeps its stored timestamp and the
        // call returns false.
        if (auto old = page(p.name);
            old && old->title == p.title && old->type == p.type && old->html == p.html)
            return false;
        std::lock_guard lock(m_);
        // One statement: a reader sees the old page or the new one, never a mix.
        Stmt(db_, "INSERT INTO pages (name, title, type, html, updated) VALUES (?, ?, ?, ?, ?) "
                  "ON CONFLICT (name) DO UPDATE SET title = excluded.title, type = "
                  "excluded.type, html = excluded.html, updated = excluded.updated")
            .bind(p.name)
            .bind(p.title)
            .bind(p.type)
            .bind(p.html)
            .bind(p.updated)
            .run();
        return true;
    }

    int removePagesExcept(const std::vector<std::string>& keep) override {
        int removed = 0;
        // Each page is deleted by its own statement under its own lock, with no enclosing
        // transaction, so a reader may see some pages already removed and others still present.
        for (const auto& p : pages()) {
            if (std::find(keep.begin(), keep.end(), p.name) != keep.end()) continue;
            std::lock_guard lock(m_);
            Stmt(db_, "DELETE FROM pages WHERE name = ?").bind(p.name).run();
            ++removed;
        }
        return removed;
    }

    // ---- pending scores
    int64_t addPendingScore(const PendingScore& s) override {
        // Every new row is stored as Pending with an empty reason, whatever s.status and s.reason
        // hold. The row id is read under the same lock, so no other insertion on this connection
        // can come between. AUTOINCREMENT never reuses ids, so ordering by id follows posting
        // order.
        std::lock_guard lock(m_);
        Stmt(db_, "INSERT INTO pending_scores (golfer, date, course, tee, score, holes, status, "
                  "reason, posted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(s.golferId)
            .bind(s.date)
            .bind(s.course)
            .bind(s.tee)
            .bind(s.score)
            .bind(s.holes)
            .bind(statusText(PendingStatus::Pending))
            .bind(std::string())
            .bind(s.postedAt)
            .run();
        return sqlite3_last_insert_rowid(db_);
    }

    // value is bound only when non-empty and n only when non-zero, in that order, so the SQL must
    // have just those placeholders. pendingScores and scoresOf bind a text; recentScores binds
    // only a number. Columns are read by position 0–9, which must match the selected list.
    std::vector<PendingScore> scoresWhere(const char* sql, const std::string& value, int64_t n) {
        std::lock_guard lock(m_);
        Stmt q(db_, sql);
        if (!value.empty()) q.bind(value);
        if (n) q.bind(n);
        std::vector<PendingScore> out;
        while (q.step()) {
            PendingScore s;
            s.id = q.integer(0);
            s.golferId = q.text(1);
            s.date = q.text(2);
            s.course = static_cast<int>(q.integer(3));
            s.tee = static_cast<int>(q.integer(4));
            s.score = static_cast<int>(q.integer(5));
            s.holes = q.text(6);
            s.status = statusOf(q.text(7));
            s.reason = q.text(8);
            s.postedAt = q.integer(9);
            out.push_back(std::move(s));
        }
        return out;
    }
// One column list is shared by the three queries through string-literal concatenation, which keeps
// scoresWhere's column positions right for all of them.
#define BW_SCORE_COLUMNS "id, golfer, date, course, tee, score, holes, status, reason, posted"
    std::vector<PendingScore> pendingScores() override {
        return scoresWhere("SELECT " BW_SCORE_COLUMNS
                           " FROM pending_scores WHERE status = ? ORDER BY id",
                           statusText(PendingStatus::Pending), 0);
    }
    std::vector<PendingScore> scoresOf(const std::string& golferId) override {
        return scoresWhere("SELECT " BW_SCORE_COLUMNS
                           " FROM pending_scores WHERE golfer = ? ORDER BY id DESC LIMIT 50",
                           golferId, 0);
    }
    std::vector<PendingScore> recentScores(int limit) override {
        return scoresWhere("SELECT " BW_SCORE_COLUMNS
                           " FROM pending_scores ORDER BY id DESC LIMIT ?",
                           "", limit > 0 ? limit : 1);
    }
#undef BW_SCORE_COLUMNS

    void settleScore(int64_t id, PendingStatus status, const std::string& reason) override {
        // An unknown id matches no row and changes nothing, without an error.
        std::lock_guard lock(m_);
        Stmt(db_, "UPDATE pending_scores SET status = ?, reason = ? WHERE id = ?")
            .bind(statusText(status))
            .bind(reason)
            .bind(id)
            .run();
    }

    // ---- sheets
    int64_t addSheet(const SignupSheet& s) override {
        std::lock_guard lock(m_);
        Stmt(db_, "INSERT INTO sheets (event, date, closes, lim) VALUES (?, ?, ?, ?)")
            .bind(s.event)
            .bind(s.date)
            .bind(s.closesAt)
            .bind(s.limit)
            .run();
        // Read while the lock is still held, like the pending score's id.
        return sqlite3_last_insert_rowid(db_);
    }

    std::vector<SignupSheet> sheets() override {
        std::lock_guard lock(m_);
        // The entry count comes from a correlated subquery. sheetRow reads the six columns in this
        // order.
        Stmt q(db_, "SELECT s.id, s.event, s.date, s.closes, s.lim, (SELECT count(*) FROM "
                    "sheet_entries e WHERE e.sheet = s.id) FROM sheets s ORDER BY s.date, s.id");
        std::vector<SignupSheet> out;
        while (q.step())
            out.push_back(sheetRow(q));
        return out;
    }

    std::optional<SignupSheet> sheet(int64_t id) override {
        std::lock_guard lock(m_);
        Stmt q(db_, "SELECT s.id, s.event, s.date, s.closes, s.lim, (SELECT count(*) FROM "
                    "sheet_entries e WHERE e.sheet = s.id) FROM sheets s WHERE s.id = ?");
        q.bind(id);
        if (!q.step()) return std::nullopt;
        return sheetRow(q);
    }

    std::vector<SignupEntry> entries(int64_t sheetId) override {
        std::lock_guard lock(m_);
        // Earliest signer first; the golfer id breaks ties between equal times.
        Stmt q(db_, "SELECT golfer, name, signed FROM sheet_entries WHERE sheet = ? "
                    "ORDER BY signed, golfer");
        q.bind(sheetId);
        std::vector<SignupEntry> out;
        while (q.step())
            out.push_back({q.text(0), q.text(1), q.integer(2)});
        return out;
    }

    SignupResult signUp(int64_t sheetId, const SignupEntry& e, int64_t now) override {
        std::lock_guard lock(m_);
        // The checks and the insert share one immediate transaction, so another writer cannot add
        // an entry between the limit check and the insert.
        Tx tx(*this);
        Stmt q(db_, "SELECT s.closes, s.lim, (SELECT count(*) FROM sheet_entries e WHERE "
                    "e.sheet = s.id), (SELECT count(*) FROM sheet_entries e WHERE e.sheet = "
                    "s.id AND e.golfer = ?) FROM sheets s WHERE s.id = ?");
        // The binding order follows the placeholders: the golfer in the second subquery comes
        // before the sheet id.
        q.bind(e.golferId).bind(sheetId);
        // The checks run in order: missing sheet, closed, already signed, full. Every early return
        // leaves Tx uncommitted, and nothing has been written.
        if (!q.step()) return SignupResult::NoSheet;
        // Closed from the closing second itself: with closes 1000, now 1000 is already too late.
        if (now >= q.integer(0)) return SignupResult::Closed;
        if (q.integer(3) > 0) return SignupResult::Already;
        // A limit of 0 never fills. Example: with lim 20 and 20 entries the sheet is Full; with 19
        // entries one more signs up.
        if (q.integer(1) > 0 && q.integer(2) >= q.integer(1)) return SignupResult::Full;
        Stmt(db_, "INSERT INTO sheet_entries (sheet, golfer, name, signed) VALUES (?, ?, ?, ?)")
            .bind(sheetId)
            .bind(e.golferId)
            .bind(e.name)
            .bind(now)
            .run();
        tx.commit();
        return SignupResult::Done;
    }

    SignupResult withdraw(int64_t sheetId, const std::string& golferId, int64_t now) override {
        std::lock_guard lock(m_);
        Tx tx(*this);
        Stmt q(db_, "SELECT closes FROM sheets WHERE id = ?");
        q.bind(sheetId);
        if (!q.step()) return SignupResult::NoSheet;
        if (now >= q.integer(0)) return SignupResult::Closed;
        Stmt(db_, "DELETE FROM sheet_entries WHERE sheet = ? AND golfer = ?")
            .bind(sheetId)
            .bind(golferId)
            .run();
        // sqlite3_changes counts the rows removed by the last statement; 0 means the golfer was
        // not on the sheet.
        if (sqlite3_changes(db_) == 0) return SignupResult::NotSignedUp;
        tx.commit();
        return SignupResult::Done;
    }

    // ---- settings
    std::optional<std::string> setting(const std::string& key) override {
        std::lock_guard lock(m_);
        Stmt q(db_, "SELECT value FROM settings WHERE key = ?");
        q.bind(key);
        if (!q.step()) return std::nullopt;
        return q.text(0);
    }
    void putSetting(const std::string& key, const std::string& value) override {
        std::lock_guard lock(m_);
        // Inserts or overwrites the value, so a key holds at most one value.
        Stmt(db_, "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE "
                  "SET value = excluded.value")
            .bind(key)
            .bind(value)
            .run();
    }

    // ---- sessions
    void putSession(const std::string& digest, const Session& s) override {
        std::lock_guard lock(m_);
        // Each new session first purges sessions that expired more than seven days (604800
        // seconds) before its own expiry, which trims the table at every sign-in. Example: a
        // session expiring at T deletes those expiring before T − 604800.
        Stmt(db_, "DELETE FROM sessions WHERE expires < ?").bind(s.expires - 7 * 86400).run();
        // A digest already present is overwritten.
        Stmt(db_,
             "INSERT OR REPLACE INTO sessions (digest, who, csrf, expires) VALUES (?, ?, ?, ?)")
            .bind(digest)
            .bind(s.who)
            .bind(s.csrf)
            .bind(s.expires)
            .run();
    }
    std::optional<Session> session(const std::string& digest, int64_t now) override {
        std::lock_guard lock(m_);
        // Only sessions with expires after now are returned, so an expired session reads as absent
        // before any purge removes it.
        Stmt q(db_, "SELECT who, csrf, expires FROM sessions WHERE digest = ? AND expires > ?");
        q.bind(digest).bind(now);
        if (!q.step()) return std::nullopt;
        return Session{q.text(0), q.text(1), q.integer(2)};
    }
    void removeSession(const std::string& digest) override {
        std::lock_guard lock(m_);
        Stmt(db_, "DELETE FROM sessions WHERE digest = ?").bind(digest).run();
    }

    // ---- failures
    int noteFailure(const std::string& key, int64_t now, int64_t window) override {
        {
            // Prunes old failures for every key, not only this one, then records this failure. The
            // count runs after the block, and it includes the row just added.
            std::lock_guard lock(m_);
            // Example: window 900 at now 10000 deletes rows at 9100 or earlier; the count then
            // takes rows after 9100.
            Stmt(db_, "DELETE FROM failures WHERE at <= ?").bind(now - window).run();
            Stmt(db_, "INSERT INTO failures (key, at) VALUES (?, ?)").bind(key).bind(now).run();
        }
        return failures(key, now, window);
    }
    int failures(const std::string& key, int64_t now, int64_t window) override {
        std::lock_guard lock(m_);
        Stmt q(db_, "SELECT count(*) FROM failures WHERE key = ? AND at > ?");
        q.bind(key).bind(now - window);
        // count(*) always yields one row, so the result of step is not checked.
        q.step();
        return static_cast<int>(q.integer(0));
    }
    void clearFailures(const std::string& key) override {
        std::lock_guard lock(m_);
        // Drops the key's failures whatever their time.
        Stmt(db_, "DELETE FROM failures WHERE key = ?").bind(key).run();
    }

    void begin() override {
        std::lock_guard lock(m_);
        // IMMEDIATE takes the write lock at once. outer_ counts open calls so that a Tx inside
        // them joins instead of issuing a nested BEGIN. Each begin must be paired with commit or
        // rollback.
        exec("BEGIN IMMEDIATE");
        ++outer_;
    }
    void commit() override {
        std::lock_guard lock(m_);
        exec("COMMIT");
        --outer_;
    }
    void rollback() override {
        std::lock_guard lock(m_);
        exec("ROLLBACK");
        --outer_;
    }

  private:
    // A transaction of its own unless the caller opened one (begin()).
    class Tx {
      public:
        // Whether this Tx owns the transaction is settled here. When it joins the caller's
        // transaction, commit only marks it done, and the caller's commit or rollback decides.
        explicit Tx(SqliteWebStore& s) : s_(s), own_(s.outer_ == 0) {
            if (own_) s_.exec("BEGIN IMMEDIATE");
        }
        void commit() {
            if (own_ && !done_) s_.exec("COMMIT");
            done_ = true;
        }
        ~Tx() {
            // Calls sqlite3_exec directly instead of exec, so a failed rollback cannot throw out
            // of the destructor.
            if (own_ && !done_) sqlite3_exec(s_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }

      private:
        SqliteWebStore& s_;
        bool own_;
        bool done_ = false;
    };

    // Used by sheets() and sheet(), whose queries select id, event, date, closes, lim and the
    // entry count in this order.
    static SignupSheet sheetRow(const Stmt& q) {
        return {q.integer(0),
                q.text(1),
                q.text(2),
                q.integer(3),
                static_cast<int>(q.integer(4)),
                static_cast<int>(q.integer(5))};
    }

    // sqlite3_exec runs every statement in the text, which the schema needs. SQLite allocates its
    // error message, and it is freed with sqlite3_free before the throw.
    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string why = err ? err : sqlite3_errmsg(db_);
            sqlite3_free(err);
            throw WebStoreError("web store: " + why);
        }
    }

    sqlite3* db_ = nullptr;
    std::recursive_mutex m_;
    // The number of begin() calls not yet matched by commit() or rollback(); Tx reads it.
    int outer_ = 0;
};

} // namespace

std::unique_ptr<WebStore> openSqliteWebStore(const std::string& path, bool create) {
    // Opening errors arrive as WebStoreError from the constructor, so a returned store is always
    // open.
    return std::make_unique<SqliteWebStore>(path, create);
}

} // namespace bw::web
