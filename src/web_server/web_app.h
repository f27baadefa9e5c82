// The companion's routes on an HTTP server: the page index and published pages, the
// golfers' sign-in, handicap page, score posting and sign-up sheets, and the
// secretary's pages. Everything it shows or keeps goes through the web store.
#pragma once
#include "webstore/web_store.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace bw::web {

struct WebAppOptions {
    bool secureCookies = false; // behind a TLS proxy: cookies get "Secure"
    int failuresBeforeLockout = 5;
    int64_t lockoutSeconds = 900;
    int postsPerMinute = 60; // forms an address may send in a minute
    // Behind a reverse proxy on this machine: a request from loopback is counted by the
    // address the proxy names in X-Real-IP.
    bool trustProxy = false;
};

class WebApp {
  public:
    WebApp(WebStore& store, WebAppOptions options) : store_(store), options_(options) {}
    void install(httplib::Server& server);

  private:
    struct Visitor {
        std::string token; // the session cookie
        std::optional<Session> session;
        bool admin() const { return session && session->who == "admin"; }
        bool golfer() const { return session && session->who != "admin"; }
    };
    Visitor visitor(const httplib::Request& req);
    std::string frame(const Visitor& v, const std::string& title, const std::string& body);
    void send(httplib::Response& res, int status, const std::string& html);
    void refuse(httplib::Response& res, const Visitor& v, int status, const std::string& text);
    // The form's token matches the session's (or, signed out, the form cookie's).
    bool formTokenOk(const httplib::Request& req, const Visitor& v);
    bool tooManyPosts(const std::string& address);
    // The visitor's address, for the limits.
    std::string clientAddress(const httplib::Request& req) const;
    std::string formCookie(httplib::Response& res);
    void startSession(httplib::Response& res, const std::string& who);

    void index(const httplib::Request&, httplib::Response&);
    void page(const httplib::Request&, httplib::Response&);
    void loginForm(const httplib::Request&, httplib::Response&, bool admin);
    void login(const httplib::Request&, httplib::Response&, bool admin);
    void logout(const httplib::Request&, httplib::Response&);
    void me(const httplib::Request&, httplib::Response&);
    void postForm(const httplib::Request&, httplib::Response&, const std::string& error = {});
    void post(const httplib::Request&, httplib::Response&);
    void sheets(const httplib::Request&, httplib::Response&);
    void signup(const httplib::Request&, httplib::Response&, bool withdraw);
    void admin(const httplib::Request&, httplib::Response&, const std::string& error = {});
    void addSheet(const httplib::Request&, httplib::Response&);
    void sheetEntries(const httplib::Request&, httplib::Response&);

    WebStore& store_;
    WebAppOptions options_;
    std::mutex postsMutex_;
    std::map<std::string, std::pair<int64_t, int>> posts_; // address: minute, count
};

} // namespace bw::web
