#include "common/man_page.h"

#include <sstream>

namespace bw {
namespace {

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A block of text: runs of ordinary lines become one filled paragraph; lines that
// start with two spaces (tables of fields and keys) are kept as they are.
void writeBlock(std::ostream& os, const std::string& text) {
    std::istringstream lines(text);
    bool inVerbatim = false;
    for (std::string line; std::getline(lines, line);) {
        const bool verbatim = line.rfind("  ", 0) == 0;
        if (verbatim && !inVerbatim) os << ".nf\n";
        if (!verbatim && inVerbatim) os << ".fi\n";
        inVerbatim = verbatim;
        if (line.empty())
            os << ".sp\n";
        else
            os << roffText(line) << "\n";
    }
    if (inVerbatim) os << ".fi\n";
}

} // namespace

std::string roffText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string renderManPage(const ManPage& page) {
    std::ostringstream os;
    os << ".TH " << roffText(upper(page.name)) << " " << page.section << " \"\" \"Brackwell "
       << roffText(page.version) << "\" \"User Commands\"\n";
    // Command lines and option names read better unhyphenated and ragged right.
    os << ".nh\n.ad l\n";
    os << ".SH NAME\n" << roffText(page.name) << " \\- " << roffText(page.summary) << "\n";
    if (!page.synopsis.empty()) {
        os << ".SH SYNOPSIS\n.nf\n";
        for (const auto& line : page.synopsis)
            os << roffText(line) << "\n";
        os << ".fi\n";
    }
    for (const auto& section : page.sections) {
        os << ".SH " << roffText(upper(section.title)) << "\n";
        for (size_t i = 0; i < section.paragraphs.size(); ++i) {
            if (i > 0) os << ".PP\n";
            writeBlock(os, section.paragraphs[i]);
        }
        for (const auto& entry : section.entries) {
            // Bold by font escapes rather than the .B macro, which would read quotes
            // in the term as argument quoting.
            os << ".TP\n\\fB" << roffText(entry.term) << "\\fR\n";
            writeBlock(os, entry.text);
        }
    }
    return os.str();
}

} // namespace bw
