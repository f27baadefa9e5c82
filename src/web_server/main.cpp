// brackwell-web: the club's own web companion.
//   brackwell-web serve --home DIR [--listen 127.0.0.1:8080] [--secure-cookies]
//   brackwell-web admin --home DIR --set-password
// It reads and writes only its own store in the program folder; rosters move in and
// out through brackwell-cli web sync and web publish, under the roster lock.
#include "web_server/web_app.h"
#include "webstore/web_secrets.h"
#include "webstore/web_store.h"

#include <httplib.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <pthread.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "usage: brackwell-web serve [--home DIR] [--listen ADDRESS:PORT] [--secure-cookies]\n"
    "                           [--trust-proxy]\n"
    "       brackwell-web admin [--home DIR] --set-password\n"
    "       brackwell-web --version\n"
    "The program folder is --home, else BRACKWELL_HOME, else $XDG_DATA_HOME/brackwell.\n"
    "serve listens on 127.0.0.1:8080 unless told; port 0 takes a free port. Put a TLS\n"
    "proxy in front of it and give --secure-cookies when it serves more than this machine;\n"
    "--trust-proxy counts requests from loopback by the proxy's X-Real-IP header.\n"
    "admin --set-password reads the secretary's password (8 to 128 characters) from the\n"
    "terminal or one line of standard input and keeps only its argon2id hash.\n";

struct Args {
    std::string command, home, listen = "127.0.0.1:8080";
    bool setPassword = false, secure = false, trustProxy = false;
};

// Usage errors leave with code 2; failures at run time pass code 1.
[[noreturn]] void fail(const std::string& text, int code = 2) {
    std::cerr << "brackwell-web: " << text << "\n";
    std::exit(code);
}

Args parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        // An option's value is the text after "name=", or else the next argument, which the loop
        // then skips; a trailing option with no value fails.
        auto value = [&](const std::string& name) {
            if (s.rfind(name + "=", 0) == 0) return s.substr(name.size() + 1);
            if (i + 1 >= argc) fail(name + " needs a value");
            return std::string(argv[++i]);
        };
        if (s == "--help" || s == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (s == "--version") {
            std::cout << "brackwell-web " << BRACKWELL_VERSION << "\n";
            std::exit(0);
        } else if (s == "--home" || s.rfind("--home=", 0) == 0) {
            a.home = value("--home");
        } else if (s == "--listen" || s.rfind("--listen=", 0) == 0) {
            a.listen = value("--listen");
        } else if (s == "--set-password") {
            a.setPassword = true;
        } else if (s == "--secure-cookies") {
            a.secure = true;
        } else if (s == "--trust-proxy") {
            a.trustProxy = true;
        } else if (a.command.empty() && (s == "serve" || s == "admin")) {
            a.command = s;
        } else {
            fail("unknown argument " + s + "\n" + kUsage);
        }
    }
    if (a.command.empty()) fail(std::string("no command given\n") + kUsage);
    if (a.command == "admin" && !a.setPassword) fail("admin takes --set-password");
    return a;
}

// The folder comes from --home, then BRACKWELL_HOME, then XDG_DATA_HOME/brackwell, then
// HOME/.local/share/brackwell. Empty variables are skipped, and the result always ends in '/'.
std::string homeFolder(const std::string& option) {
    std::string home = option;
    if (home.empty())
        if (const char* e = std::getenv("BRACKWELL_HOME"); e && *e) home = e;
    if (home.empty()) {
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            home = std::string(x) + "/brackwell";
        else if (const char* h = std::getenv("HOME"); h && *h)
            home = std::string(h) + "/.local/share/brackwell";
    }
    if (home.empty()) fail("no program folder: give --home DIR");
    if (home.back() != '/') home += '/';
    return home;
}

std::string readPassword() {
    std::string line;
    // Echo is turned off only on a terminal and put back after the one line is read. Piped input
    // is read as it comes, and a trailing CR from a CRLF line is dropped.
    if (isatty(STDIN_FILENO)) {
        std::cerr << "Secretary's password: " << std::flush;
        termios old{};
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        std::getline(std::cin, line);
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::cerr << "\n";
    } else {
        std::getline(std::cin, line);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

int setPassword(bw::web::WebStore& store) {
    const std::string pw = readPassword();
    // The limit counts bytes of the line read.
    if (pw.size() < 8 || pw.size() > 128) fail("the password must have 8 to 128 characters", 1);
    const std::string hash = bw::web::hashPassword(pw);
    if (hash.empty()) fail("the password could not be hashed", 1);
    store.putSetting("admin-hash", hash);
    std::cout << "The secretary's password is set.\n";
    return 0;
}

int serve(bw::web::WebStore& store, const Args& a) {
    const size_t colon = a.listen.rfind(':');
    if (colon == std::string::npos) fail("--listen takes ADDRESS:PORT");
    const std::string host = a.listen.substr(0, colon);
    int port = -1;
    try {
        port = std::stoi(a.listen.substr(colon + 1));
    } catch (...) {
    }
    if (host.empty() || port < 0 || port > 65535) fail("--listen takes ADDRESS:PORT");
    if (!store.setting("admin-hash"))
        std::cerr << "Notice: no secretary's password is set; set one with brackwell-web admin "
                     "--set-password\n";

    // SIGINT and SIGTERM end the server cleanly: a thread waits for them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The signals are blocked here, before any thread starts, so threads made later inherit the
    // mask and only the stopper's sigwait takes them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    httplib::Server server;
    bw::web::WebAppOptions options;
    options.secureCookies = a.secure;
    options.trustProxy = a.trustProxy;
    bw::web::WebApp app(store, options);
    app.install(server);
    // Port 0 lets the system choose, and the chosen port is returned; a failed bind on a given
    // port becomes -1.
    if (port == 0)
        port = server.bind_to_any_port(host);
    else if (!server.bind_to_port(host, port))
        port = -1;
    if (port <= 0) fail("cannot listen on " + a.listen, 1);
    const std::string address = "http://" + host + ":" + std::to_string(port) + "/";
    // The desktop program's website commands open the companion where it listens.
    store.putSetting("address", address);
    std::cout << "Listening on " << address << std::endl;
    // The stopper waits for SIGINT or SIGTERM, then server.stop() makes listen_after_bind return.
    std::thread stopper([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        server.stop();
    });
    const bool ok = server.listen_after_bind();
    if (stopper.joinable()) {
        // When the server stopped on its own, the stopper is still in sigwait; the blocked SIGTERM
        // sent to that thread is taken by sigwait, so join can return.
        pthread_kill(stopper.native_handle(), SIGTERM); // when the server ended by itself
        stopper.join();
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Args a = parse(argc, argv);
    if (!bw::web::secretsReady()) fail("the cryptography library cannot start", 1);
    const std::string home = homeFolder(a.home);
    std::error_code ec;
    // A folder that cannot be made is not reported here; opening the store then fails with its own
    // message.
    std::filesystem::create_directories(home, ec);
    std::unique_ptr<bw::web::WebStore> store;
    try {
        store = bw::web::openSqliteWebStore(bw::web::webStorePath(home), true);
    } catch (const bw::web::WebStoreError& e) {
        fail(e.message, 1);
    }
    // admin only sets the password and never starts the server.
    return a.command == "admin" ? setPassword(*store) : serve(*store, a);
}
