/*
 * Builds JSON text by appending to one string as the caller opens containers, writes keys and
 * writes values. A stack of per-level flags and an after-key flag decide where commas go. String
 * values are quoted and escaped by jsonEscape.
 */
#include "json.h"

#include <cmath>
#include <cstdio>

namespace bw::cli {

std::string jsonEscape(std::string_view s) {
    std::string o = "\"";
    for (char c : s) {
        switch (c) {
        case '"':
            o += "\\\"";
            break;
        case '\\':
            o += "\\\\";
            break;
        case '\n':
            o += "\\n";
            break;
        case '\r':
            o += "\\r";
            break;
        case '\t':
            o += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                o += buf;
            } else {
                o += c;
            }
        }
    }
    return o + "\"";
}

// Traced for beginObject, key("a"), value(1), key("b"): the first key finds its level's flag true
// and writes no comma, and value(1) only clears afterKey_. The second key writes ',' because the
// flag is now false. At top level the stack is empty and nothing is written.
void Json::comma() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

Json& Json::beginObject() {
    comma();
    out_ += '{';
    first_.push_back(true);
    return *this;
}
// Writes no comma itself, because the comma before this container was already written by the
// beginObject or key that came before it.
Json& Json::endObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
}
Json& Json::beginArray() {
    comma();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
Json& Json::endArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}
Json& Json::key(std::string_view k) {
    comma();
    out_ += jsonEscape(k) + ":";
    afterKey_ = true;
    return *this;
}
Json& Json::value(std::string_view v) {
    comma();
    out_ += jsonEscape(v);
    return *this;
}
Json& Json::value(long long v) {
    comma();
    out_ += std::to_string(v);
    return *this;
}
Json& Json::value(bool v) {
    comma();
    out_ += v ? "true" : "false";
    return *this;
}
Json& Json::null() {
    comma();
    out_ += "null";
    return *this;
}
Json& Json::value(double v) {
    comma();
    if (!std::isfinite(v)) {
        out_ += "null";
        return *this;
    }
    char buf[40];
    // %.6g keeps six significant digits: a float rating 70.1 widened to double prints as 70.1, and
    // 1234567.0 prints as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out_ += buf;
    return *this;
}

} // namespace bw::cli
