/*
 * Tests the saving, listing and deleting of web pages. A page is a .webs XML description plus body
 * files, and a view page has five files in all. savePageByName trims the page name, asks before
 * replacing a page of the same name regardless of case, and keeps the replaced page's base name
 * and "onweb" value. Stopped or failed saves must leave the folder byte for byte as it was. Each
 * test works in its own folder made by mkdtemp, with pages kept one level below the root, so a
 * file written outside the pages folder would show up in the root.
 */
#include "common/files.h"
#include "common/routines.h"
#include "store/settings.h"
#include "views/sheet_file.h"
#include "web/page_files.h"
#include "web/saved_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace bw {
namespace {

class PageFiles : public ::testing::Test {
  protected:
    // Holds no answers; used where no question should be asked.
    ScriptedAsker none; // no page of the name exists: nothing is asked
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the folder.
        std::string templ = std::filesystem::temp_directory_path().string() + "/bw-web-XXXXXX";
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root = templ + "/";
        folder = root + "pages/"; // a page that escaped would land in root
        ASSERT_TRUE(makeFolder(folder));
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The spaces around " BW " let the first test check that the saved program name is trimmed.
    PageProperties viewPage(const Sheet* body) {
        PageProperties p;
        p.DataPath = folder;
        p.ReportFromProgram = " BW ";
        p.ReportType = kReportViewType;
        p.ReportTypeDetail = "Main view   Roster: CLUB";
        p.WorkingBodyGrid = body;
        return p;
    }

    // Opens the .webs file and returns the text of the named element.
    std::string element(const std::string& webs, const std::string& name) {
        XMLClass x;
        EXPECT_TRUE(x.OpenFile(webs));
        return x.data("*", name);
    }

    Sheet load(const std::string& path) {
        Sheet s;
        std::string error;
        EXPECT_TRUE(loadSheet(s, path, error)) << error;
        return s;
    }

    std::string root, folder;
};

TEST_F(PageFiles, FirstSaveOfAViewWritesTheWholeSet) {
    Sheet body(3, 4);
    for (int c = 1; c <= 4; ++c)
        body.setText(0, c, "H" + std::to_string(c));
    body.setHAlign(0, 4, HAlign::Right);
    body.setBackColor(0, 4, 0x123456);
    body.setText(1, 1, "a1");
    body.setText(1, 4, "a4");
    body.setText(2, 2, "hidden");
    body.setColHidden(2, true);
    body.setColWidth(3, 0);
    body.setRowHeight(0, 300);

    // The name's surrounding spaces are trimmed. The base name is 38 characters, the length of a
    // braced GUID such as NewGuidBraced makes for the ids in a later test.
    auto saved = savePageByName(viewPage(&body), "  Member List ", none);
    ASSERT_EQ(saved.status, SaveByNameResult::Saved) << saved.message.text;
    ASSERT_EQ(saved.baseName.size(), 38u);
    const std::string base = folder + saved.baseName;
    for (const char* ext : {".webs", ".ssh", ".sst", ".ssb", ".ssf"})
        EXPECT_TRUE(FileExists(base + ext)) << ext;
    // A view page has no .txt body.
    EXPECT_FALSE(FileExists(base + ".txt"));

    EXPECT_EQ(element(base + ".webs", "onweb"), "N");
    EXPECT_EQ(element(base + ".webs", "file"), saved.baseName);
    EXPECT_EQ(element(base + ".webs", "fromprogram"), "BW");
    EXPECT_EQ(element(base + ".webs", "name"), "Member List");
    EXPECT_EQ(element(base + ".webs", "type"), "REPORT/VIEW");
    EXPECT_EQ(element(base + ".webs", "comments"), "Main view   Roster: CLUB");

    // Hidden column 2 and zero-width column 3 are dropped, leaving columns 1 and 4. The headings
    // move into row 1, so 3 data rows become 4 rows in all. The heading row comes out bold
    // although the source never set bold.
    Sheet b = load(base + ".ssb");
    ASSERT_EQ(b.colCount(), 2); // hidden and zero-width columns are gone
    ASSERT_EQ(b.rowCount(), 4); // the headings became row 1
    EXPECT_EQ(b.frozenRows, 1);
    EXPECT_EQ(b.text(1, 1), "H1");
    EXPECT_EQ(b.text(1, 2), "H4");
    EXPECT_TRUE(b.format(1, 2).font.bold);
    EXPECT_EQ(b.format(1, 2).hAlign, HAlign::Right);
    EXPECT_EQ(b.format(1, 2).back, 0x123456u);
    EXPECT_EQ(b.rowHeight(1), 300);
    EXPECT_EQ(b.text(2, 2), "a4");
    // Data row 3 was empty in the source and is saved as a single space.
    EXPECT_EQ(b.text(4, 2), " "); // the data fill only part of the sheet
    EXPECT_FALSE(b.showRowHeaders);
    EXPECT_FALSE(b.showColHeaders);

    // The .ssh and .sst sheets come with fixed widths, colours and fonts of their own, whatever
    // the body holds.
    Sheet h = load(base + ".ssh");
    EXPECT_EQ(h.rowCount(), 1);
    EXPECT_EQ(h.colWidth(1), 8000);
    EXPECT_EQ(h.format(1, 1).back, 0xCCFFCCu);
    EXPECT_FALSE(h.showHGrid);
    Sheet t = load(base + ".sst");
    EXPECT_EQ(t.colWidth(2), 6000);
    EXPECT_EQ(t.format(1, 2).back, 0x006600u);
    EXPECT_EQ(t.format(3, 2).font.name, "Arial");
    EXPECT_TRUE(t.format(3, 2).font.bold);
}

TEST_F(PageFiles, ReplacingByNameKeepsTheIdentifierAndOnweb) {
    Sheet body(1, 1);
    body.setText(1, 1, "x");
    auto first = savePageByName(viewPage(&body), "Scores", none);
    ASSERT_EQ(first.status, SaveByNameResult::Saved);
    {
        XMLClass x;
        ASSERT_TRUE(x.OpenFile(folder + first.baseName + ".webs"));
        x.setData("*", "onweb", "Y"); // the website tools published it
        ASSERT_TRUE(x.SaveFile());
    }
    // With no answers scripted, the asker answers No.
    ScriptedAsker asker; // No, the default
    // "SCORES" matches the saved "Scores" regardless of case, so the question is asked and the
    // page is kept.
    auto no = savePageByName(viewPage(&body), "SCORES", asker);
    EXPECT_EQ(no.status, SaveByNameResult::NotReplaced);
    ASSERT_EQ(asker.shown.size(), 1u);
    EXPECT_EQ(asker.shown[0].message,
              Message::yesNo("Replace REPORT/VIEW", "A Report/view with this name has already "
                                                    "been saved. Do you wish to replace it?"));
    asker.answers.push_back(Answer::Yes);
    auto yes = savePageByName(viewPage(&body), "SCORES", asker);
    ASSERT_EQ(yes.status, SaveByNameResult::Saved);
    // The replacement keeps the first base name and the published "Y", takes the new name's case,
    // and still lists as one page.
    EXPECT_EQ(yes.baseName, first.baseName);
    EXPECT_EQ(element(folder + yes.baseName + ".webs", "onweb"), "Y");
    EXPECT_EQ(element(folder + yes.baseName + ".webs", "name"), "SCORES");
    EXPECT_EQ(listSavedPages(folder, kReportViewType).size(), 1u);

    // A name of only spaces is refused before anything is asked or written.
    auto blank = savePageByName(viewPage(&body), "   ", none);
    EXPECT_EQ(blank.status, SaveByNameResult::NoName);
    EXPECT_EQ(blank.message,
              Message::notice("No REPORT/VIEW name",
                              "You must give the REPORT/VIEW you are saving a name"));
}

TEST_F(PageFiles, TextPagesGetATextBody) {
    PageProperties p;
    p.DataPath = folder;
    p.ReportFromProgram = "BW";
    p.ReportType = "TEXT";
    p.WorkingText = "Line one\r\nLine two";
    p.ReportName = "Notes";
    // A text page writes its body to a .txt with a final CR LF added, and writes no .ssb.
    ASSERT_TRUE(FileSave(p, folder + "working").ok);
    EXPECT_EQ(*readWholeFile(folder + "working.txt"), "Line one\r\nLine two\r\n");
    EXPECT_FALSE(FileExists(folder + "working.ssb"));
    EXPECT_TRUE(listSavedPages(folder, "").empty()); // "working" is too short a name to be listed
}

TEST_F(PageFiles, ListFiltersAndSortsByThreeKeys) {
    auto write = [&](const std::string& id, const std::string& program, const std::string& type,
                     const std::string& name) {
        ASSERT_TRUE(writeWholeFile(folder + id + ".webs",
                                   "<?xml version=\"1.0\"?><webpage><fromprogram>" + program +
                                       "</fromprogram><name>" + name + "</name><type>" + type +
                                       "</type></webpage>"));
    };
    std::vector<std::string> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(NewGuidBraced());
    write(ids[0], "BW", "REPORT/VIEW", "zeta");
    write(ids[1], "BW", "text", "alpha");
    write(ids[2], "AA", "REPORT/VIEW", "mid");
    write(ids[3], "BW", "REPORT/VIEW", "Alpha");
    write(ids[4], "BW", "picture", "unknown type");
    ASSERT_TRUE(writeWholeFile(folder + ids[5] + ".webs", "not xml <"));

    auto names = [](const std::vector<SavedPage>& pages) {
        std::vector<std::string> out;
        for (const auto& p : pages)
            out.push_back(p.program + "/" + p.type + "/" + p.name);
        return out;
    };
    // The lists leave out the unknown "picture" type and the unreadable file, and show types
    // proper-cased. They sort by program, then pages of the requested type first, then by name.
    // With "Text" requested, BW/Text/alpha therefore moves ahead of the BW report views.
    EXPECT_EQ(names(listSavedPages(folder, "REPORT/VIEW")),
              (std::vector<std::string>{"AA/Report/view/mid", "BW/Report/view/Alpha",
                                        "BW/Report/view/zeta", "BW/Text/alpha"}));
    EXPECT_EQ(names(listSavedPages(folder, "Text")),
              (std::vector<std::string>{"AA/Report/view/mid", "BW/Text/alpha",
                                        "BW/Report/view/Alpha", "BW/Report/view/zeta"}));
    // Each space-separated word gets a capital first letter and lowercase after; the slash does
    // not start a new word.
    EXPECT_EQ(properCase("REPORT/VIEW two"), "Report/view Two");
}

TEST_F(PageFiles, DeletionTakesThePageAndItsWebsiteFilesOnly) {
    Sheet body(1, 1);
    auto a = savePageByName(viewPage(&body), "A", none);
    auto b = savePageByName(viewPage(&body), "B", none);
    ASSERT_TRUE(makeFolder(folder + "website"));
    ASSERT_TRUE(writeWholeFile(folder + "website/" + a.baseName + "_1.html", "x"));
    ASSERT_TRUE(writeWholeFile(folder + "website/" + b.baseName + "_1.html", "x"));
    // Deleting A removes its own files and its website/<base>_1.html, but not B's.
    ASSERT_TRUE(deleteSavedPage(folder, a.baseName));
    EXPECT_FALSE(FileExists(folder + a.baseName + ".webs"));
    EXPECT_FALSE(FileExists(folder + a.baseName + ".ssb"));
    EXPECT_FALSE(FileExists(folder + "website/" + a.baseName + "_1.html"));
    EXPECT_TRUE(FileExists(folder + b.baseName + ".webs"));
    EXPECT_TRUE(FileExists(folder + "website/" + b.baseName + "_1.html"));
    auto pages = listSavedPages(folder, "");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(deleteQuestion(pages[0]), "DELETE 'B'.");
    EXPECT_EQ(deleteTitle(pages[0]), "DELETE Report/view?");
}

// Every file of the folder with its bytes, for comparing before and after.
std::map<std::string, std::string> folderBytes(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const std::string& f : listFiles(folder, "*"))
        out[f] = readWholeFile(folder + f).value_or("<unreadable>");
    return out;
}

TEST_F(PageFiles, AStoppedSaveLeavesNoHalfSet) {
    Sheet oldBody(1, 1), newBody(2, 2);
    oldBody.setText(1, 1, "old");
    newBody.setText(2, 2, "new");
    // A view page is five files; stop after each of them in turn.
    for (long stopAt = 1; stopAt <= 5; ++stopAt) {
        SCOPED_TRACE(stopAt);
        // The folder is rebuilt each round so earlier rounds leave nothing behind.
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(makeFolder(folder));

        ScriptedProgress stopNew(stopAt);
        auto fresh = savePageByName(viewPage(&newBody), "Fresh", none, stopNew);
        EXPECT_EQ(fresh.status, SaveByNameResult::Stopped);
        // The stop is asked for once, and a stopped new page leaves the folder empty.
        EXPECT_EQ(stopNew.stops, 1);
        EXPECT_TRUE(listFiles(folder, "*").empty()); // no page appeared

        auto first = savePageByName(viewPage(&oldBody), "Scores", none);
        ASSERT_EQ(first.status, SaveByNameResult::Saved);
        const auto before = folderBytes(folder);
        ScriptedAsker yes;
        yes.answers.push_back(Answer::Yes);
        ScriptedProgress stopReplace(stopAt);
        auto replaced = savePageByName(viewPage(&newBody), "Scores", yes, stopReplace);
        EXPECT_EQ(replaced.status, SaveByNameResult::Stopped);
        // A stopped replacement must leave the earlier set exactly as it was.
        EXPECT_EQ(folderBytes(folder), before); // the old set, byte for byte
    }
}

TEST_F(PageFiles, AFailedWriteLeavesTheEarlierSet) {
    Sheet oldBody(1, 1), newBody(2, 2);
    oldBody.setText(1, 1, "old");
    newBody.setText(2, 2, "new");
    auto first = savePageByName(viewPage(&oldBody), "Scores", none);
    ASSERT_EQ(first.status, SaveByNameResult::Saved);
    const auto before = folderBytes(folder);
    // The footer sheet cannot be written (a folder is in its way).
    const std::string blocker = folder + first.baseName + ".ssf.part";
    ASSERT_TRUE(makeFolder(blocker + "/"));
    ASSERT_TRUE(writeWholeFile(blocker + "/x", "x"));
    // FileSave writes straight to the base name without asking; it must fail without counting as
    // stopped and must give an error text.
    PageSaveResult r = FileSave(viewPage(&newBody), folder + first.baseName);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.stopped);
    EXPECT_FALSE(r.error.empty());
    // The blocker is removed before the comparison, so only the page's own files are compared.
    std::filesystem::remove_all(blocker);
    EXPECT_EQ(folderBytes(folder), before);
}

TEST_F(PageFiles, UnsafeNamesNeverLeaveTheFolder) {
    Sheet body(1, 1);
    PageProperties p = viewPage(&body);
    // Base names with a path part, wildcards, a space or nothing at all are refused by both saving
    // and deleting.
    for (const char* base : {"../escape", "sub/page", "..", "*", "a b", ""}) {
        EXPECT_FALSE(FileSave(p, folder + base).ok) << base;
        EXPECT_FALSE(deleteSavedPage(folder, base)) << base;
    }
    EXPECT_FALSE(FileExists(root + "escape.webs"));
    // A user's page name only ever reaches the description, never a file name.
    auto saved = savePageByName(p, "../../etc/passwd", none);
    ASSERT_EQ(saved.status, SaveByNameResult::Saved);
    EXPECT_TRUE(FileExists(folder + saved.baseName + ".webs"));
    EXPECT_EQ(listSavedPages(folder, "")[0].name, "../../etc/passwd");
}

} // namespace
} // namespace bw
