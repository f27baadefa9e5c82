/*
 * Serves the club website on an httplib server: public pages, golfer sign-in, handicap and score
 * pages, score posting, event sign-up sheets and the secretary's pages, with everything read from
 * and written to the WebStore. Each request first passes the per-address POST throttle, then the
 * checked wrapper's text check, then a route method. Route methods start by calling visitor() to
 * find the session from the cookie, and end through send(), refuse() or redirect(). Every POST
 * route except logout refuses without a valid form token. Signed-in pages carry the session's csrf
 * value; signed-out login forms use a separate form cookie.
 */
#include "web_server/web_app.h"

#include "web_server/html.h"
#include "webstore/web_secrets.h"

#include <httplib.h>

#include <charconv>
#include <ctime>
#include <thread>

namespace bw::web {
namespace {

// Holds the raw session token. The store is only ever given digestHex of it, so the stored key
// differs from the cookie value.
constexpr const char* kSessionCookie = "bw_session";
// Carries the form token for signed-out visitors, whose forms have no session csrf to compare
// against.
constexpr const char* kFormCookie = "bw_form";
// 8 × 3600 = 28800 seconds. This one value sets both the stored session expiry and the cookie
// Max-Age, so the two stay in step.
constexpr int64_t kSessionSeconds = 8 * 3600;
// Longest value, in characters, that any query or form parameter may have; the checked wrapper in
// install() enforces it.
constexpr size_t kMaxField = 200;

int64_t now() {
    return static_cast<int64_t>(std::time(nullptr));
}

// Splits the Cookie header on ';', drops leading spaces and returns the value of the first part
// spelled exactly "name=". For "a=1; bw_session=ab" it returns "ab". A cookie named "bw_session2"
// is not matched because the character after the name must be '='. Returns an empty string when
// the cookie is absent.
std::string cookie(const httplib::Request& req, const std::string& name) {
    const std::string all = req.get_header_value("Cookie");
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find(';', pos);
        if (end == std::string::npos) end = all.size();
        std::string part = all.substr(pos, end - pos);
        size_t start = part.find_first_not_of(' ');
        if (start != std::string::npos) part = part.substr(start);
        if (part.size() > name.size() && part.compare(0, name.size(), name) == 0 &&
            part[name.size()] == '=')
            return part.substr(name.size() + 1);
        pos = end + 1;
    }
    return {};
}

// Accepts only exactly 64 lowercase hex characters. Any other cookie or form value is rejected
// before it reaches the store or a comparison.
bool isToken(const std::string& t) {
    return t.size() == 64 && t.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string param(const httplib::Request& req, const char* name) {
    return req.has_param(name) ? req.get_param_value(name) : std::string();
}

// from_chars must consume the whole string, so "12a", " 12" and "+12" fail. Values outside [low,
// high], and values too large for int64, give nullopt. For example, number("-5", 1, 10) is
// nullopt.
std::optional<int64_t> number(const std::string& t, int64_t low, int64_t high) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || v < low || v > high)
        return std::nullopt;
    return v;
}

// "YYYY-MM-DD" naming a real day.
bool isDate(const std::string& t, std::tm* out = nullptr) {
    // Years are limited to 1980–2079. mktime then normalises the fields, and a changed day or
    // month shows the date does not exist: 2023-02-30 becomes March 2 and is refused. The hour is
    // set to noon so a DST change at midnight cannot shift the day. tm_isdst = -1 lets mktime
    // decide DST. The caller's out receives the un-normalised tm, with hour 12.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    auto y = number(t.substr(0, 4), 1980, 2079), m = number(t.substr(5, 2), 1, 12),
         d = number(t.substr(8, 2), 1, 31);
    if (!y || !m || !d) return false;
    std::tm tm{};
    tm.tm_year = static_cast<int>(*y) - 1900;
    tm.tm_mon = static_cast<int>(*m) - 1;
    tm.tm_mday = static_cast<int>(*d);
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::tm probe = tm;
    if (std::mktime(&probe) == -1 || probe.tm_mday != tm.tm_mday || probe.tm_mon != tm.tm_mon)
        return false;
    if (out) *out = tm;
    return true;
}

// Gives the local date as "YYYY-MM-DD". Because the width is fixed, post() can compare it with a
// submitted date as plain strings.
std::string today() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[16];
    std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
    return b;
}

// Formats a stored epoch second as a local "YYYY-MM-DD HH:MM" for the sheet listings.
std::string timeText(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%Y-%m-%d %H:%M", &tm);
    return b;
}

// Builds the hidden form field that formTokenOk() later reads back as the "csrf" parameter.
std::string hidden(const std::string& csrf) {
    return "<input type=\"hidden\" name=\"csrf\" value=\"" + escapeHtml(csrf) + "\">";
}

std::string signupText(SignupResult r) {
    switch (r) {
    case SignupResult::Done:
        return "Done.";
    case SignupResult::NoSheet:
        return "There is no such sign-up sheet.";
    case SignupResult::Closed:
        return "This sign-up sheet is closed.";
    case SignupResult::Full:
        return "This sign-up sheet is full.";
    case SignupResult::Already:
        return "You are already signed up.";
    case SignupResult::NotSignedUp:
        return "You are not signed up on this sheet.";
    }
    // Reached only for a SignupResult value that none of the cases name.
    return "";
}

// A page name as a path step: braces percent-encoded, the rest is letters, digits and "-".
std::string pagePath(const std::string& name) {
    // Braces become %7B and %7D; all other characters are copied as they are. For example, "a{b}"
    // gives "/page/a%7Bb%7D".
    std::string out = "/page/";
    for (char c : name)
        out += c == '{' ? "%7B" : c == '}' ? "%7D" : std::string(1, c);
    return out;
}

void redirect(httplib::Response& res, const std::string& to) {
    // 303 makes the browser follow with a GET, so reloading after a form POST does not send the
    // form again.
    res.status = 303;
    res.set_header("Location", to);
}

} // namespace

WebApp::Visitor WebApp::visitor(const httplib::Request& req) {
    // The store is queried only for a well-formed token, looked up by its digest together with the
    // current time. Otherwise session stays empty and the visitor counts as signed out.
    Visitor v;
    v.token = cookie(req, kSessionCookie);
    if (isToken(v.token)) v.session = store_.session(digestHex(v.token), now());
    return v;
}

std::string WebApp::frame(const Visitor& v, const std::string& title, const std::string& body) {
    PageFrame f;
    f.club = store_.setting("club").value_or("");
    f.title = title;
    // The header names "admin", the golfer's record name, or, when no record is found, the raw
    // session id.
    if (v.admin()) {
        f.who = "admin";
    } else if (v.golfer()) {
        auto g = store_.golfer(v.session->who);
        f.who = g ? g->name : v.session->who;
    }
    // Puts the session's csrf value into the frame whenever someone is signed in.
    if (v.session) f.csrf = v.session->csrf;
    return framePage(f, body);
}

// Every HTML answer gets the same security headers, and no-store keeps signed-in pages out of
// caches.
void WebApp::send(httplib::Response& res, int status, const std::string& html) {
    res.status = status;
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; "
                   "form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "same-origin");
    res.set_header("Cache-Control", "no-store");
    res.set_content(html, "text/html; charset=utf-8");
}

// The message text is escaped, so text from the store or from fixed strings cannot inject markup.
void WebApp::refuse(httplib::Response& res, const Visitor& v, int status, const std::string& text) {
    send(res, status, frame(v, "Not done", "<p class=\"error\">" + escapeHtml(text) + "</p>"));
}

// A signed-in visitor's sent token must equal the session's csrf. A signed-out visitor's must
// equal the bw_form cookie set by formCookie(). A missing or malformed token on either side fails
// at isToken.
bool WebApp::formTokenOk(const httplib::Request& req, const Visitor& v) {
    const std::string sent = param(req, "csrf");
    if (!isToken(sent)) return false;
    if (v.session) return sameSecret(sent, v.session->csrf);
    const std::string c = cookie(req, kFormCookie);
    return isToken(c) && sameSecret(sent, c);
}

std::string WebApp::clientAddress(const httplib::Request& req) const {
    // X-Real-IP is believed only with trustProxy on and only from a loopback peer. It must also be
    // 1–45 characters of hex digits, dots and colons. Any other value falls back to the socket
    // address.
    if (options_.trustProxy && (req.remote_addr == "127.0.0.1" || req.remote_addr == "::1")) {
        const std::string real = req.get_header_value("X-Real-IP");
        if (!real.empty() && real.size() <= 45 &&
            real.find_first_not_of("0123456789abcdefABCDEF.:") == std::string::npos)
            return real;
    }
    return req.remote_addr;
}

bool WebApp::tooManyPosts(const std::string& address) {
    // Route handlers can run on several server threads, so posts_ is guarded.
    std::lock_guard lock(postsMutex_);
    // Windows are whole clock minutes, not sliding ones. A new minute resets that address's count
    // to 0. With postsPerMinute 60, the 61st POST within one minute returns true.
    const int64_t minute = now() / 60;
    // Past 10000 tracked addresses the whole map is dropped, which also resets every address's
    // count.
    if (posts_.size() > 10000) posts_.clear();
    auto& [at, count] = posts_[address];
    if (at != minute) at = minute, count = 0;
    return ++count > options_.postsPerMinute;
}

std::string WebApp::formCookie(httplib::Response& res) {
    // A fresh token on each form load is both set as a cookie and returned for the hidden field.
    // With no Max-Age the cookie lasts only for the browser session.
    const std::string t = randomHex(32);
    res.set_header("Set-Cookie", std::string(kFormCookie) + "=" + t +
                                     "; Path=/; HttpOnly; SameSite=Strict" +
                                     (options_.secureCookies ? "; Secure" : ""));
    return t;
}

void WebApp::startSession(httplib::Response& res, const std::string& who) {
    const std::string token = randomHex(32); // 256 bits
    // The store keeps the token's digest, the new session's own csrf value and its expiry time.
    // The raw token goes only into the cookie.
    store_.putSession(digestHex(token), Session{who, randomHex(32), now() + kSessionSeconds});
    res.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + token +
                                     "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
                                     std::to_string(kSessionSeconds) +
                                     (options_.secureCookies ? "; Secure" : ""));
}

// ---- public pages

void WebApp::index(const httplib::Request& req, httplib::Response& res) {
    // Lists published pages, using the title and falling back to the name. The sign-in hint
    // appears only when nobody is signed in.
    Visitor v = visitor(req);
    std::string b = "<h2>Pages</h2>";
    auto pages = store_.pages();
    if (pages.empty())
        b += "<p>No pages are published yet.</p>";
    else {
        b += "<ul>";
        for (const auto& p : pages)
            b += "<li><a href=\"" + escapeHtml(pagePath(p.name)) + "\">" +
                 escapeHtml(p.title.empty() ? p.name : p.title) + "</a> <small>" +
                 escapeHtml(p.type) + "</small></li>";
        b += "</ul>";
    }
    if (!v.session)
        b += "<p><a href=\"/login\">Golfers: sign in</a> to see your handicap, post scores and "
             "sign up for events.</p>";
    send(res, 200, frame(v, "Welcome", b));
}

void WebApp::page(const httplib::Request& req, httplib::Response& res) {
    Visitor v = visitor(req);
    // The route regex captures the name: 1–80 letters, digits, braces or '-'.
    const std::string name = req.matches[1];
    auto p = store_.page(name);
    if (!p) return refuse(res, v, 404, "There is no such page.");
    // The stored page HTML is sent as the body without escaping.
    send(res, 200, frame(v, p->title.empty() ? p->name : p->title, p->html));
}

// ---- signing in and out

void WebApp::loginForm(const httplib::Request& req, httplib::Response& res, bool admin) {
    // Every visit sets a new bw_form cookie, so a form from an older load no longer matches it.
    Visitor v = visitor(req);
    const std::string t = formCookie(res);
    // The secretary's form has no ID field; the account is always "admin".
    std::string b = "<form method=\"post\" action=\"" +
                    std::string(admin ? "/admin/login" : "/login") + "\">" + hidden(t);
    if (!admin)
        b += "<label for=\"id\">ID number</label><input type=\"text\" id=\"id\" name=\"id\" "
             "inputmode=\"numeric\" autocomplete=\"username\" required>";
    b += "<label for=\"password\">Password</label><input type=\"password\" id=\"password\" "
         "name=\"password\" autocomplete=\"current-password\" required>"
         "<button>Sign in</button></form>";
    if (!admin) b += "<p><small><a href=\"/admin/login\">Secretary's sign-in</a></small></p>";
    send(res, 200, frame(v, admin ? "Secretary's sign-in" : "Golfer sign-in", b));
}

void WebApp::login(const httplib::Request& req, httplib::Response& res, bool admin) {
    Visitor v = visitor(req);
    // The order matters. The form token is checked first, then the ID's shape, then the lockouts,
    // and only after that is a password verified.
    if (!formTokenOk(req, v))
        return refuse(res, v, 403, "The form has expired. Go back, reload the page and try again.");
    const std::string id = admin ? "admin" : param(req, "id");
    const std::string password = param(req, "password");
    // Golfer IDs must be whole numbers from 1 to 2147483647.
    if (!admin && !number(id, 1, 2147483647))
        return refuse(res, v, 400, "The ID number must be a whole number.");
    const std::string who = admin ? "admin" : "golfer:" + id;
    const std::string from = "address:" + clientAddress(req);
    const int64_t t = now();
    // Failures are counted both per account and per address. The address limit is four times the
    // account limit: with the default of 5, that is 20.
    if (store_.failures(who, t, options_.lockoutSeconds) >= options_.failuresBeforeLockout ||
        store_.failures(from, t, options_.lockoutSeconds) >= options_.failuresBeforeLockout * 4)
        return refuse(res, v, 429,
                      "Too many failed sign-ins. Wait 15 minutes before you try again.");
    std::optional<std::string> hash;
    if (admin)
        hash = store_.setting("admin-hash");
    else if (auto c = store_.credential(id))
        hash = c->hash;
    // An unknown ID or a missing admin hash still runs verifyNothing on the password, and then
    // counts as a failure.
    const bool ok = hash ? verifyPassword(*hash, password) : (verifyNothing(password), false);
    if (!ok) {
        store_.noteFailure(who, t, options_.lockoutSeconds);
        store_.noteFailure(from, t, options_.lockoutSeconds);
        // A fixed half-second pause follows every failed sign-in.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return refuse(res, v, 403, "The ID number or the password is wrong.");
    }
    // Only the account's failures are cleared; failures recorded for the address stay.
    store_.clearFailures(who);
    // Any earlier session of this browser is removed before a new token is issued.
    if (v.session) store_.removeSession(digestHex(v.token));
    startSession(res, admin ? "admin" : id);
    redirect(res, admin ? "/admin" : "/me");
}

void WebApp::logout(const httplib::Request& req, httplib::Response& res) {
    Visitor v = visitor(req);
    // Without a session or a valid form token, nothing is removed and the visitor is simply sent
    // home.
    if (!v.session || !formTokenOk(req, v)) return redirect(res, "/");
    store_.removeSession(digestHex(v.token));
    // An empty value with Max-Age=0 asks the browser to delete the session cookie.
    res.set_header("Set-Cookie",
                   std::string(kSessionCookie) + "=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0");
    redirect(res, "/");
}

// ---- the golfer's pages

void WebApp::me(const httplib::Request& req, httplib::Response& res) {
    Visitor v = visitor(req);
    // golfer() means a session whose who is not "admin"; here who is the golfer's ID, used for the
    // store lookups.
    if (!v.golfer()) return redirect(res, "/login");
    auto g = store_.golfer(v.session->who);
    if (!g) return refuse(res, v, 404, "Your record is not on the website any more.");
    std::string b = "<p>Index: <strong id=\"index\">" +
                    escapeHtml(g->index.empty() ? "none yet" : g->index) + "</strong></p>";
    if (!g->handicaps.empty()) {
        b += "<h2>Course handicaps</h2><table><tr><th>Tees</th><th>Handicap</th></tr>";
        for (const auto& h : g->handicaps)
            b += "<tr><td>" + escapeHtml(h.tees) + "</td><td>" + escapeHtml(h.handicap) +
                 "</td></tr>";
        b += "</table>";
    }
    b += "<h2>Last scores</h2>";
    if (g->scores.empty())
        b += "<p>No scores yet.</p>";
    else {
        b += "<table><tr><th>Date</th><th>Course</th><th>Score</th><th>Type</th></tr>";
        // A row for a score used in the index gets the "used" class and a '*' after the number.
        for (const auto& s : g->scores)
            b += std::string("<tr") + (s.used ? " class=\"used\"" : "") + "><td>" +
                 escapeHtml(s.date) + "</td><td>" + escapeHtml(s.course) + "</td><td>" +
                 std::to_string(s.score) + (s.used ? "*" : "") + "</td><td>" + escapeHtml(s.type) +
                 "</td></tr>";
        b += "</table><p><small>* used for the index</small></p>";
    }
    // Scores sent through this site, with their status and any reason, are listed apart from the
    // roster's scores.
    auto posted = store_.scoresOf(g->id);
    if (!posted.empty()) {
        b += "<h2>Scores posted here</h2><table><tr><th>Date</th><th>Score</th><th>Status</th>"
             "</tr>";
        for (const auto& s : posted)
            b += "<tr><td>" + escapeHtml(s.date) + "</td><td>" +
                 (s.holes.empty() ? std::to_string(s.score) : "by holes") + "</td><td>" +
                 escapeHtml(statusText(s.status)) +
                 (s.reason.empty() ? "" : ": " + escapeHtml(s.reason)) + "</td></tr>";
        b += "</table>";
    }
    if (!g->explain.empty()) {
        b += "<h2>How the index is made</h2><ol>";
        for (const auto& e : g->explain)
            b += "<li>" + escapeHtml(e) + "</li>";
        b += "</ol>";
    }
    send(res, 200, frame(v, g->name, b));
}

void WebApp::postForm(const httplib::Request& req, httplib::Response& res,
                      const std::string& error) {
    // A non-empty error comes from post() after a rejected form; the form is then shown again with
    // status 400.
    Visitor v = visitor(req);
    if (!v.golfer()) return redirect(res, "/login");
    std::string b;
    if (!error.empty()) b += "<p class=\"error\">" + escapeHtml(error) + "</p>";
    auto tees = store_.tees();
    if (tees.empty()) {
        b += "<p>No courses are offered for posting yet.</p>";
        return send(res, error.empty() ? 200 : 400, frame(v, "Post a score", b));
    }
    // The date field defaults to today and may not be later than today.
    b += "<form method=\"post\" action=\"/post\">" + hidden(v.session->csrf) +
         "<label for=\"date\">Date</label><input type=\"date\" id=\"date\" name=\"date\" "
         "required value=\"" +
         today() + "\" max=\"" + today() +
         "\">"
         "<label for=\"tee\">Course and tee</label><select id=\"tee\" name=\"tee\">";
    // Each option's value is "course:tee", which post() splits at the colon.
    for (const auto& t : tees)
        b += "<option value=\"" + std::to_string(t.course) + ":" + std::to_string(t.tee) + "\">" +
             escapeHtml(t.label) + (t.holes ? " (holes)" : "") + "</option>";
    b += "</select><label for=\"score\">Adjusted gross score</label><input type=\"number\" "
         "id=\"score\" name=\"score\" min=\"1\" max=\"250\" inputmode=\"numeric\">"
         "<label for=\"holes\">Or the strokes of each hole, separated by commas (tees marked "
         "\"holes\")</label><input type=\"text\" id=\"holes\" name=\"holes\" "
         "inputmode=\"numeric\" maxlength=\"80\">"
         "<button>Post</button></form><p><small>A score waits as pending until the club "
         "brings it into the roster.</small></p>";
    send(res, error.empty() ? 200 : 400, frame(v, "Post a score", b));
}

void WebApp::post(const httplib::Request& req, httplib::Response& res) {
    Visitor v = visitor(req);
    if (!v.golfer()) return refuse(res, v, 403, "Sign in first.");
    if (!formTokenOk(req, v))
        return refuse(res, v, 403, "The form has expired. Go back, reload the page and try again.");
    PendingScore s;
    s.golferId = v.session->who;
    s.date = param(req, "date");
    // The validation order decides which message is shown: date shape, then future date, then tee,
    // then score or holes.
    if (!isDate(s.date)) return postForm(req, res, "The date must be a day such as 2026-05-31.");
    if (s.date > today()) return postForm(req, res, "The date is in the future.");
    const std::string teeText = param(req, "tee");
    // With no colon, substr(0, npos) takes the whole string and tee stays empty, so the tee is
    // refused.
    const size_t colon = teeText.find(':');
    auto course = number(teeText.substr(0, colon), 1, 32767);
    auto tee = colon == std::string::npos ? std::nullopt : number(teeText.substr(colon + 1), 1, 5);
    std::optional<WebTee> chosen;
    // The chosen pair must be one the store currently offers; numbers that are only in range are
    // not enough.
    if (course && tee)
        for (const auto& t : store_.tees())
            if (t.course == *course && t.tee == *tee) chosen = t;
    if (!chosen) return postForm(req, res, "Choose a course and tee from the list.");
    s.course = chosen->course;
    s.tee = chosen->tee;
    const std::string scoreText = param(req, "score"), holesText = param(req, "holes");
    if (!holesText.empty()) {
        if (!scoreText.empty()) return postForm(req, res, "Give the score or the holes, not both.");
        if (!chosen->holes) return postForm(req, res, "This tee has no pars: give the score.");
        std::string list;
        int count = 0;
        size_t pos = 0;
        // Using <= means a trailing comma gives an empty last part, which fails the number check.
        // Spaces around each number are trimmed. For example, "4, 5,3" gives list "4,5,3" with
        // count 3.
        while (pos <= holesText.size()) {
            size_t end = holesText.find(',', pos);
            if (end == std::string::npos) end = holesText.size();
            std::string part = holesText.substr(pos, end - pos);
            while (!part.empty() && part.front() == ' ')
                part.erase(part.begin());
            while (!part.empty() && part.back() == ' ')
                part.pop_back();
            auto strokes = number(part, 1, 20);
            if (!strokes) return postForm(req, res, "Each hole needs its strokes, 1 to 20.");
            list += (count++ ? "," : "") + std::to_string(*strokes);
            pos = end + 1;
        }
        // The number of strokes must equal the tee's hole count. For example, 17 values for an
        // 18-hole tee are refused.
        if (count != chosen->holes)
            return postForm(req, res,
                            "The card needs the strokes of " + std::to_string(chosen->holes) +
                                " holes.");
        s.holes = list;
    } else {
        // With no holes given, the server accepts only 21 to 198, whatever range the form field
        // shows.
        auto score = number(scoreText, 21, 198);
        if (!score) return postForm(req, res, "The adjusted gross score must be 21 to 198.");
        s.score = static_cast<int>(*score);
    }
    // The score is stored as pending, with the posting time.
    s.postedAt = now();
    store_.addPendingScore(s);
    redirect(res, "/me");
}

void WebApp::sheets(const httplib::Request& req, httplib::Response& res) {
    Visitor v = visitor(req);
    if (!v.golfer()) return redirect(res, "/login");
    std::string b;
    auto list = store_.sheets();
    if (list.empty()) b += "<p>No sign-up sheets are open.</p>";
    const int64_t t = now();
    for (const auto& s : list) {
        bool mine = false;
        // Marks the sheet as "mine" when any entry's golferId is the session's ID.
        for (const auto& e : store_.entries(s.id))
            if (e.golferId == v.session->who) mine = true;
        // A sheet stays open while now is before closesAt. Open sheets get a sign-up or withdraw
        // button depending on mine.
        const bool open = t < s.closesAt;
        b += "<section><h2>" + escapeHtml(s.event) + "</h2><p>" + escapeHtml(s.date) + ", closes " +
             escapeHtml(timeText(s.closesAt)) + "; " + std::to_string(s.entries) +
             (s.limit ? " of " + std::to_string(s.limit) : "") + " signed up" +
             (mine ? ", you among them" : "") + ".</p>";
        if (open)
            b += "<form method=\"post\" action=\"/sheets/" + std::to_string(s.id) +
                 (mine ? "/withdraw" : "/signup") + "\">" + hidden(v.session->csrf) + "<button>" +
                 (mine ? "Withdraw" : "Sign up") + "</button></form>";
        else
            b += "<p>Closed.</p>";
        b += "</section>";
    }
    send(res, 200, frame(v, "Sign-up sheets", b));
}

void WebApp::signup(const httplib::Request& req, httplib::Response& res, bool withdraw) {
    Visitor v = visitor(req);
    if (!v.golfer()) return refuse(res, v, 403, "Sign in first.");
    if (!formTokenOk(req, v))
        return refuse(res, v, 403, "The form has expired. Go back, reload the page and try again.");
    // The route allows 1–18 digits, so the value always fits int64. Zero is turned away here as no
    // sheet.
    auto id = number(req.matches[1], 1, INT64_MAX);
    if (!id) return refuse(res, v, 404, signupText(SignupResult::NoSheet));
    auto g = store_.golfer(v.session->who);
    SignupResult r = withdraw ? store_.withdraw(*id, v.session->who, now())
                              : store_.signUp(*id, {v.session->who, g ? g->name : "", 0}, now());
    // Every result other than Done is answered with 409 and its message.
    if (r != SignupResult::Done) return refuse(res, v, 409, signupText(r));
    redirect(res, "/sheets");
}

// ---- the secretary's pages

void WebApp::admin(const httplib::Request& req, httplib::Response& res, const std::string& error) {
    Visitor v = visitor(req);
    if (!v.admin()) return redirect(res, "/admin/login");
    std::string b;
    if (!error.empty()) b += "<p class=\"error\">" + escapeHtml(error) + "</p>";
    // Lists every sheet with a link to its entries, followed by the form that addSheet() handles.
    b += "<h2>Sign-up sheets</h2><table><tr><th>Event</th><th>Date</th><th>Closes</th>"
         "<th>Signed up</th></tr>";
    for (const auto& s : store_.sheets())
        b += "<tr><td><a href=\"/admin/sheets/" + std::to_string(s.id) + "\">" +
             escapeHtml(s.event) + "</a></td><td>" + escapeHtml(s.date) + "</td><td>" +
             escapeHtml(timeText(s.closesAt)) + "</td><td>" + std::to_string(s.entries) +
             (s.limit ? " / " + std::to_string(s.limit) : "") + "</td></tr>";
    b += "</table><h2>New sheet</h2><form method=\"post\" action=\"/admin/sheets\">" +
         hidden(v.session->csrf) +
         "<label for=\"event\">Event</label><input type=\"text\" id=\"event\" name=\"event\" "
         "maxlength=\"60\" required><label for=\"date\">Date</label><input type=\"date\" "
         "id=\"date\" name=\"date\" required><label for=\"closes\">Closes</label><input "
         "type=\"datetime-local\" id=\"closes\" name=\"closes\" required><label "
         "for=\"limit\">Limit (0: none)</label><input type=\"number\" id=\"limit\" "
         "name=\"limit\" min=\"0\" max=\"1000\" value=\"0\"><button>Create</button></form>";
    b += "<h2>Scores posted online</h2><table><tr><th>ID</th><th>Date</th><th>Score</th>"
         "<th>Status</th></tr>";
    // Shows the 100 scores returned by recentScores, with each golfer's ID, date and status.
    for (const auto& s : store_.recentScores(100))
        b += "<tr><td>" + escapeHtml(s.golferId) + "</td><td>" + escapeHtml(s.date) + "</td><td>" +
             (s.holes.empty() ? std::to_string(s.score) : "by holes") + "</td><td>" +
             escapeHtml(statusText(s.status)) +
             (s.reason.empty() ? "" : ": " + escapeHtml(s.reason)) + "</td></tr>";
    b += "</table>";
    send(res, error.empty() ? 200 : 400, frame(v, "Secretary", b));
}

void WebApp::addSheet(const httplib::Request& req, httplib::Response& res) {
    Visitor v = visitor(req);
    if (!v.admin()) return refuse(res, v, 403, "Sign in as the secretary first.");
    if (!formTokenOk(req, v))
        return refuse(res, v, 403, "The form has expired. Go back, reload the page and try again.");
    SignupSheet s;
    s.event = param(req, "event");
    // Only trailing spaces are trimmed. The 60-character limit is counted in bytes of the
    // submitted text.
    while (!s.event.empty() && s.event.back() == ' ')
        s.event.pop_back();
    if (s.event.empty() || s.event.size() > 60)
        return admin(req, res, "Name the event (60 characters at most).");
    s.date = param(req, "date");
    if (!isDate(s.date)) return admin(req, res, "The date must be a day such as 2026-05-31.");
    const std::string closes = param(req, "closes"); // YYYY-MM-DDTHH:MM, local time
    std::tm tm{};
    // Expects the browser's datetime-local form, "YYYY-MM-DDTHH:MM", for example
    // "2026-05-31T18:30". isDate checks the day and fills tm.
    if (closes.size() != 16 || closes[10] != 'T' || closes[13] != ':' ||
        !isDate(closes.substr(0, 10), &tm))
        return admin(req, res, "The closing time must be a day and time.");
    auto hh = number(closes.substr(11, 2), 0, 23), mm = number(closes.substr(14, 2), 0, 59);
    if (!hh || !mm) return admin(req, res, "The closing time must be a day and time.");
    // The noon hour set by isDate is replaced by the given time. mktime then reads it as local
    // time, with DST decided for that date.
    tm.tm_hour = static_cast<int>(*hh);
    tm.tm_min = static_cast<int>(*mm);
    tm.tm_isdst = -1;
    s.closesAt = static_cast<int64_t>(std::mktime(&tm));
    const std::string limitText = param(req, "limit");
    // An empty limit means 0, which the form labels as no limit.
    auto limit = limitText.empty() ? std::optional<int64_t>(0) : number(limitText, 0, 1000);
    if (!limit) return admin(req, res, "The limit must be 0 to 1000.");
    s.limit = static_cast<int>(*limit);
    store_.addSheet(s);
    redirect(res, "/admin");
}

void WebApp::sheetEntries(const httplib::Request& req, httplib::Response& res) {
    Visitor v = visitor(req);
    if (!v.admin()) return redirect(res, "/admin/login");
    // A malformed ID and an unknown ID both end in the same 404.
    auto id = number(req.matches[1], 1, INT64_MAX);
    auto s = id ? store_.sheet(*id) : std::nullopt;
    if (!s) return refuse(res, v, 404, signupText(SignupResult::NoSheet));
    std::string b = "<p>" + escapeHtml(s->date) + ", closes " + escapeHtml(timeText(s->closesAt)) +
                    "</p><table><tr><th>ID</th><th>Name</th><th>Signed up</th></tr>";
    for (const auto& e : store_.entries(s->id))
        b += "<tr><td>" + escapeHtml(e.golferId) + "</td><td>" + escapeHtml(e.name) + "</td><td>" +
             escapeHtml(timeText(e.signedAt)) + "</td></tr>";
    b += "</table>";
    send(res, 200, frame(v, s->event, b));
}

void WebApp::install(httplib::Server& svr) {
    // Request bodies are capped at 16 KiB, and slow reads or writes are dropped after 10 seconds.
    svr.set_payload_max_length(16 * 1024);
    svr.set_read_timeout(10, 0);
    svr.set_write_timeout(10, 0);
    // Forms are throttled per address before anything else is done with them.
    svr.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Only POSTs are counted, and a throttled request never reaches a route or the checked
        // wrapper.
        if (req.method == "POST" && tooManyPosts(clientAddress(req))) {
            send(res, 429,
                 frame(Visitor{}, "Not done",
                       "<p class=\"error\">Too many forms sent. Wait a minute.</p>"));
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    svr.set_exception_handler(
        [this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            // Builds the page from an empty frame, without visitor() or the store, so the error
            // page needs no store access.
            send(res, 500,
                 framePage({}, "<p class=\"error\">Something went wrong; nothing was changed "
                               "by this request. Try again.</p>"));
        });
    using Req = const httplib::Request&;
    using Res = httplib::Response&;
    // Every value a request brings (query and form alike, the form read by now) must
    // be text before a route sees it.
    auto checked = [this](auto route) {
        // The path, every parameter name and every value must pass cleanText, and each value may
        // have at most kMaxField characters. Otherwise the route is not run.
        return [this, route](Req q, Res r) {
            bool clean = cleanText(q.path);
            for (const auto& [k, val] : q.params)
                if (!cleanText(k) || !cleanText(val) || val.size() > kMaxField) clean = false;
            if (!clean)
                return refuse(r, Visitor{}, 400, "The request holds text that cannot be read.");
            route(q, r);
        };
    };
    // Routes are matched by pattern. The captured groups reach the methods as req.matches[1].
    svr.Get("/", checked([this](Req q, Res r) { index(q, r); }));
    svr.Get(R"(/page/([A-Za-z0-9{}\-]{1,80}))", checked([this](Req q, Res r) { page(q, r); }));
    svr.Get("/login", checked([this](Req q, Res r) { loginForm(q, r, false); }));
    svr.Post("/login", checked([this](Req q, Res r) { login(q, r, false); }));
    svr.Get("/admin/login", checked([this](Req q, Res r) { loginForm(q, r, true); }));
    svr.Post("/admin/login", checked([this](Req q, Res r) { login(q, r, true); }));
    svr.Post("/logout", checked([this](Req q, Res r) { logout(q, r); }));
    svr.Get("/me", checked([this](Req q, Res r) { me(q, r); }));
    svr.Get("/post", checked([this](Req q, Res r) { postForm(q, r); }));
    svr.Post("/post", checked([this](Req q, Res r) { post(q, r); }));
    svr.Get("/sheets", checked([this](Req q, Res r) { sheets(q, r); }));
    svr.Post(R"(/sheets/(\d{1,18})/signup)",
             checked([this](Req q, Res r) { signup(q, r, false); }));
    svr.Post(R"(/sheets/(\d{1,18})/withdraw)",
             checked([this](Req q, Res r) { signup(q, r, true); }));
    svr.Get("/admin", checked([this](Req q, Res r) { admin(q, r); }));
    svr.Post("/admin/sheets", checked([this](Req q, Res r) { addSheet(q, r); }));
    svr.Get(R"(/admin/sheets/(\d{1,18}))", checked([this](Req q, Res r) { sheetEntries(q, r); }));
    // Only an empty 404 gets the site's page, so a 404 body set by a route is kept. visitor(q)
    // lets the header still show who is signed in.
    svr.set_error_handler([this](Req q, Res r) {
        if (r.status == 404 && r.body.empty()) refuse(r, visitor(q), 404, "There is no such page.");
    });
}

} // namespace bw::web
