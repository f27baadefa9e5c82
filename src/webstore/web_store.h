// What the club's web companion keeps: golfers' public pages and password hashes,
// the course and tee choices for posting, published pages, scores posted online
// waiting for the roster, sign-up sheets, the secretary's credential and sessions.
// One interface so that the embedded SQLite store and a shared server store for an
// association can stand behind the same server and synchronization. Texts are UTF-8.
// Nothing here knows the roster files.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bw::web {

struct WebHandicapLine {
    std::string tees;     // "Hcp on Pine Hills (Blue / Red)"
    std::string handicap; // "12", "+2", blank when none
    bool operator==(const WebHandicapLine&) const = default;
};

struct WebScoreLine {
    std::string date;   // YYYY-MM-DD
    std::string course; // course and tee label
    int score = 0;
    std::string type;  // "", "T", "I", ...
    bool used = false; // counted in the index
    bool operator==(const WebScoreLine&) const = default;
};

// Everything a golfer's page shows, as the roster had it at the last synchronization.
struct WebGolfer {
    std::string id; // the roster's ID number as text
    std::string name;
    std::string index; // as displayed, marks included
    std::vector<WebHandicapLine> handicaps;
    std::vector<WebScoreLine> scores; // newest first, at most 20
    std::vector<std::string> explain; // the calculation's steps
    bool operator==(const WebGolfer&) const = default;
};

// The secret a golfer signs in with: an argon2id hash, and the fingerprint the
// synchronization compares to tell an unchanged password (a keyed hash whose key
// never leaves the roster's folder). Empty hash: the golfer cannot sign in.
struct WebCredential {
    std::string hash;
    std::string fingerprint;
};

struct WebTee {
    int course = 0;
    int tee = 0;
    std::string label; // "Pine Hills - Blue"
    int holes = 0;     // holes on the card when the tee has pars, else 0
    bool operator==(const WebTee&) const = default;
};

struct WebPage {
    std::string name; // the page's identifier, letters, digits, "{", "}" and "-"
    std::string title;
    std::string type;
    std::string html; // the page's body
    int64_t updated = 0;
};

enum class PendingStatus { Pending, Accepted, Refused };
std::string statusText(PendingStatus s);

struct PendingScore {
    int64_t id = 0;
    std::string golferId;
    std::string date; // YYYY-MM-DD
    int course = 0;
    int tee = 0;
    int score = 0;     // adjusted gross score; 0 when given by holes
    std::string holes; // strokes per hole, comma separated; empty for a total
    PendingStatus status = PendingStatus::Pending;
    std::string reason; // why it was refused
    int64_t postedAt = 0;
};

struct SignupSheet {
    int64_t id = 0;
    std::string event;
    std::string date;     // YYYY-MM-DD
    int64_t closesAt = 0; // seconds since 1970 (UTC)
    int limit = 0;        // 0: no limit
    int entries = 0;      // filled in by listings
};

struct SignupEntry {
    std::string golferId;
    std::string name;
    int64_t signedAt = 0;
};

enum class SignupResult { Done, NoSheet, Closed, Full, Already, NotSignedUp };

struct Session {
    std::string who;  // "admin" or a golfer's ID
    std::string csrf; // the form token of this session
    int64_t expires = 0;
};

class WebStore {
  public:
    virtual ~WebStore() = default;

    // ---- golfers (written by the synchronization, read by the server)
    virtual std::optional<WebGolfer> golfer(const std::string& id) = 0;
    // Stores the golfer; false when it was already stored exactly so.
    virtual bool putGolfer(const WebGolfer& g) = 0;
    virtual std::vector<std::string> golferIds() = 0;
    // Removes golfers (their credentials too) not in keep; returns how many.
    virtual int removeGolfersExcept(const std::vector<std::string>& keep) = 0;
    virtual std::optional<WebCredential> credential(const std::string& id) = 0;
    // Sets or, with an empty hash, clears the golfer's credential; false when unchanged.
    virtual bool putCredential(const std::string& id, const WebCredential& c) = 0;

    // ---- courses and tees offered for posting
    virtual std::vector<WebTee> tees() = 0;
    // Replaces the whole list; false when it was already the same.
    virtual bool putTees(const std::vector<WebTee>& tees) = 0;

    // ---- published pages
    virtual std::vector<WebPage> pages() = 0; // without their html
    virtual std::optional<WebPage> page(const std::string& name) = 0;
    // Stores or replaces the page in one step; false when it was already so.
    virtual bool putPage(const WebPage& p) = 0;
    virtual int removePagesExcept(const std::vector<std::string>& keep) = 0;

    // ---- scores posted online
    virtual int64_t addPendingScore(const PendingScore& s) = 0;
    virtual std::vector<PendingScore> pendingScores() = 0; // status Pending, oldest first
    virtual std::vector<PendingScore> scoresOf(const std::string& golferId) = 0; // newest first
    virtual std::vector<PendingScore> recentScores(int limit) = 0;               // newest first
    virtual void settleScore(int64_t id, PendingStatus status, const std::string& reason) = 0;

    // ---- sign-up sheets
    virtual int64_t addSheet(const SignupSheet& s) = 0;
    virtual std::vector<SignupSheet> sheets() = 0;
    virtual std::optional<SignupSheet> sheet(int64_t id) = 0;
    virtual std::vector<SignupEntry> entries(int64_t sheetId) = 0;
    // Checks the closing time (against now) and the limit in the same step as it signs up.
    virtual SignupResult signUp(int64_t sheetId, const SignupEntry& e, int64_t now) = 0;
    virtual SignupResult withdraw(int64_t sheetId, const std::string& golferId, int64_t now) = 0;

    // ---- settings ("admin-hash", "club", "roster", ...)
    virtual std::optional<std::string> setting(const std::string& key) = 0;
    virtual void putSetting(const std::string& key, const std::string& value) = 0;

    // ---- sessions, by a digest of the cookie's token (the token is never stored)
    virtual void putSession(const std::string& tokenDigest, const Session& s) = 0;
    virtual std::optional<Session> session(const std::string& tokenDigest, int64_t now) = 0;
    virtual void removeSession(const std::string& tokenDigest) = 0;

    // ---- failed sign-ins, by key ("golfer:ID", "address:IP")
    // Notes a failure; returns the failures counted within the window.
    virtual int noteFailure(const std::string& key, int64_t now, int64_t window) = 0;
    virtual int failures(const std::string& key, int64_t now, int64_t window) = 0;
    virtual void clearFailures(const std::string& key) = 0;

    // Several changes as one: all or none of them reach the store.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

struct WebStoreError : std::exception {
    explicit WebStoreError(std::string m) : message(std::move(m)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
};

// The club's store: the file "webstore.db" in the program folder.
std::string webStorePath(const std::string& appFolder);
// Opens (creating when asked) the SQLite store at path; WebStoreError when it cannot.
std::unique_ptr<WebStore> openSqliteWebStore(const std::string& path, bool create);

} // namespace bw::web
