// Manual pages in roff: texts that roff would read as requests or escapes are
// printed as typed.
#include "common/man_page.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(ManPageTest, RoffTextEscapesWhatRoffWouldInterpret) {
    struct Case {
        const char* text;
        const char* roff;
    } cases[] = {
        {"plain words", "plain words"},
        {"--home DIR", "\\-\\-home DIR"},
        {"C:\\path", "C:\\epath"},
        {".TH looks like a request", "\\&.TH looks like a request"},
        {"'quote at the start", "\\&'quote at the start"},
        {"a . and a ' inside", "a . and a ' inside"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roffText(c.text), c.roff) << c.text;
}

TEST(ManPageTest, PageHasHeaderNameSynopsisAndEntries) {
    ManPage page;
    page.name = "tool";
    page.version = "1.2.3";
    page.summary = "does things";
    page.synopsis = {"tool [--flag] FILE"};
    page.sections = {{"Options", {"Intro."}, {{"--flag", "Sets the flag."}}}};
    const std::string roff = renderManPage(page);
    EXPECT_EQ(roff.rfind(".TH TOOL 1 \"\" \"Brackwell 1.2.3\" \"User Commands\"\n", 0), 0u) << roff;
    EXPECT_NE(roff.find(".SH NAME\ntool \\- does things\n"), std::string::npos) << roff;
    EXPECT_NE(roff.find(".SH SYNOPSIS\n.nf\ntool [\\-\\-flag] FILE\n.fi\n"), std::string::npos)
        << roff;
    EXPECT_NE(roff.find(".SH OPTIONS\nIntro.\n.TP\n\\fB\\-\\-flag\\fR\nSets the flag.\n"),
              std::string::npos)
        << roff;
}

// Field tables in a command's help are indented two spaces: they keep their columns
// (no filling) and the text around them is filled again; a line that starts with a
// dot inside them is no request.
TEST(ManPageTest, IndentedLinesStayAsTheyAre) {
    ManPage page;
    page.name = "t";
    page.sections = {
        {"Commands", {}, {{"cmd \"quoted\"", "Fields:\n  NAME   width 20\n  .dot  odd\nAfter."}}}};
    const std::string roff = renderManPage(page);
    EXPECT_NE(roff.find("\\fBcmd \"quoted\"\\fR\nFields:\n.nf\n  NAME   width 20\n  .dot  odd\n.fi\nAfter.\n"),
              std::string::npos)
        << roff;
}

} // namespace
} // namespace bw
