/*
 * Escapes control characters in text on its way to another stream buffer, and installs that filter
 * in std::cout and std::cerr for the whole run through a static object. VisibleControlsBuf has no
 * put area, so every character reaches overflow one at a time. "\r" and 0xC2 are held back for one
 * character, because whether they need escaping depends on what follows; finish releases a held
 * byte at the end.
 */
#include "visible_controls.h"

#include <cstdio>
#include <iostream>
#include <sstream>

namespace bw::cli {

void VisibleControlsBuf::put(const char* s) {
    while (*s)
        target_->sputc(*s++);
}

void VisibleControlsBuf::finish() {
    if (heldCR_) put("\\r");
    if (heldC2_) target_->sputc('\xC2');
    heldCR_ = heldC2_ = false;
}

VisibleControlsBuf::int_type VisibleControlsBuf::overflow(int_type ch) {
    // End of file is not a character: nothing is written and success is reported.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const auto c = static_cast<unsigned char>(traits_type::to_char_type(ch));
    char buf[12];
    if (heldCR_) {
        heldCR_ = false;
        // "\r\n" passes whole; a "\r" before anything else shows as "\\r".
        put(c == '\n' ? "\r" : "\\r");
    }
    if (heldC2_) {
        heldC2_ = false;
        if (c >= 0x80 && c <= 0x9F) {
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            put(buf);
            return ch;
        }
        target_->sputc('\xC2');
    }
    if (c == '\r')
        heldCR_ = true;
    else if (c == 0xC2)
        heldC2_ = true;
    else if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        put(buf);
    } else {
        target_->sputc(static_cast<char>(c));
    }
    return ch;
}

int VisibleControlsBuf::sync() {
    return target_->pubsync();
}

std::string visibleControls(const std::string& text) {
    std::ostringstream out;
    {
        VisibleControlsBuf buf(out.rdbuf());
        std::ostream os(&buf);
        os << text;
        // Releases a held byte before out.str() reads the result.
        buf.finish();
    }
    return out.str();
}

namespace {

// Every command's people-facing output goes through std::cout and std::cerr, so the
// filter sits in their buffers for the whole run (JSON holds no raw controls: it
// escapes them itself, and passes through unchanged).
struct TerminalFilter {
    VisibleControlsBuf out{std::cout.rdbuf()};
    VisibleControlsBuf err{std::cerr.rdbuf()};
    std::streambuf* oldOut;
    std::streambuf* oldErr;
    // out and err are declared before oldOut and oldErr, so they exist when the constructor hands
    // them to the streams.
    TerminalFilter() : oldOut(std::cout.rdbuf(&out)), oldErr(std::cerr.rdbuf(&err)) {}
    ~TerminalFilter() {
        out.finish();
        err.finish();
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        std::cout.flush();
        std::cerr.flush();
    }
};
const TerminalFilter installed;

} // namespace

} // namespace bw::cli
