// Settings documents: path-addressed values, rebuilding, sharing the file.
#include "store/settings.h"

#include "common/files.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <vector>

namespace bw::test {
namespace {

// The fixture points the program folders at a temporary folder and records every notice shown, in
// order, so tests can check the notice text.
class SettingsDocs : public ::testing::Test {
  protected:
    void SetUp() override {
        env.setFolders(folder.path());
        // The data document is written under DataFolder, so that folder is made before any
        // settings load.
        makeFolder(env.DataFolder);
    }
    TempFolder folder{"settings"};
    // AppFolder is joined to the name directly, so it must end in a separator.
    std::string file(const std::string& name) const { return env.AppFolder + name; }
    std::string read(const std::string& path) const {
        return readWholeFile(path).value_or("<none>");
    }

    ProgramEnv env;
    std::vector<std::pair<std::string, std::string>> notices;
    // Keeps each notice as (title, text) and checks it is the error notice box.
    struct NoticeLog : Asker {
        std::vector<std::pair<std::string, std::string>>& into;
        explicit NoticeLog(std::vector<std::pair<std::string, std::string>>& i) : into(i) {}
        Answer ask(const Message& m) override {
            EXPECT_EQ(m.icon, Icon::Critical);
            EXPECT_EQ(m.buttons, Buttons::Ok);
            into.emplace_back(m.title, m.text);
            // Ok is the only button offered, so it is always the answer.
            return Answer::Ok;
        }
        std::optional<std::string> input(const Message&, const std::string&) override {
            ADD_FAILURE() << "no input box at start-up";
            return std::nullopt;
        }
    } log{notices};
    Asker* recordNotice() { return &log; }
};

// With the code "BW", three documents are looked for: the global one, the program's machine
// document and the data-folder document. One notice is shown for each missing document, in that
// order. The rebuilt global root has no children, and both fonts fall back to the same default
// face.
TEST_F(SettingsDocs, MissingDocumentsAreRebuiltWithANotice) {
    Settings s;
    s.LoadSettings(env, "BW", recordNotice());
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].first, "Notice");
    EXPECT_EQ(notices[0].second, "Important data file (" + file("GlobalMachineConfig.xml") +
                                     ") is missing or corrupt!  The software rebuilt an empty file "
                                     "to work with.");
    EXPECT_NE(notices[1].second.find(file("BWMachineConfig.xml")), std::string::npos);
    EXPECT_NE(notices[2].second.find(env.DataFolder + "BWDataConfig.xml"), std::string::npos);

    XMLClass check;
    ASSERT_TRUE(check.OpenFile(file("GlobalMachineConfig.xml")));
    EXPECT_EQ(check.xml().rfind("<?xml version=\"1.0\"?>", 0), 0u);
    EXPECT_NE(check.xml().find("<globalmachineconfig"), std::string::npos);
    EXPECT_EQ(check.xml().find("><", check.xml().find("<globalmachineconfig")), std::string::npos)
        << "the root has no children";
    EXPECT_NE(read(file("BWMachineConfig.xml")).find("<memachineconfig"), std::string::npos);
    EXPECT_NE(read(env.DataFolder + "BWDataConfig.xml").find("<medataconfig"), std::string::npos);

    EXPECT_EQ(s.sheetFontName(), "MS Sans Serif");
    EXPECT_EQ(s.labelFontName(), "MS Sans Serif");

    // The next start finds them and says nothing.
    notices.clear();
    Settings again;
    again.LoadSettings(env, "BW", recordNotice());
    EXPECT_TRUE(notices.empty());
}

// With an empty code only the global document is loaded. ProgramSettings stays empty, and no
// program file is created.
TEST_F(SettingsDocs, OnlyTheGlobalDocumentWithoutACode) {
    Settings s;
    s.LoadSettings(env, "", recordNotice());
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(s.GlobalSettings);
    EXPECT_FALSE(s.ProgramSettings);
    EXPECT_FALSE(FileExists(file("BWMachineConfig.xml")));
}

// Truncated XML counts as corrupt: one notice appears, and the rebuilt file has no fontsheet
// value.
TEST_F(SettingsDocs, CorruptDocumentIsReplaced) {
    writeWholeFile(file("GlobalMachineConfig.xml"), "<globalmachineconfig><fontsheet>Arial</font");
    Settings s;
    s.LoadSettings(env, "", recordNotice());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(s.GlobalSettings->data("*", "fontsheet"), "");
    EXPECT_EQ(read(file("GlobalMachineConfig.xml")).find("Arial"), std::string::npos);
    // The unreadable text is kept beside it, untouched.
    EXPECT_EQ(read(file("GlobalMachineConfig.xml.bad")),
              "<globalmachineconfig><fontsheet>Arial</font");
}

// Even with sharing on, an empty or blank value for an absent setting adds no element. changed()
// stays false, and the file is untouched.
TEST_F(SettingsDocs, EmptyValueForAnAbsentSettingCreatesNothing) {
    XMLClass x;
    x.NewFile(file("a.xml"), "<globalmachineconfig/>");
    x.SaveFile();
    std::string before = read(file("a.xml"));
    x.FileSharing(true);
    x.setData("*", "websitetool", "");
    x.setData("*", "websitetool", "   ");
    EXPECT_FALSE(x.changed());
    EXPECT_EQ(read(file("a.xml")), before);
    EXPECT_EQ(x.data("*", "websitetool"), "");
}

// An unknown setting is appended after the root's last child, whatever the root is named. Its
// value is trimmed before storing.
TEST_F(SettingsDocs, NewSettingIsTheLastChildOfTheRootAndTrimmed) {
    writeWholeFile(file("a.xml"),
                   "<?xml version=\"1.0\"?><anyroot><fontsheet>Arial</fontsheet></anyroot>");
    XMLClass x;
    ASSERT_TRUE(x.OpenFile(file("a.xml")));
    x.FileSharing(true);
    x.setData("*", "websitetool", "  FR  ");
    std::string text = read(file("a.xml"));
    EXPECT_NE(text.find("<fontsheet>Arial</fontsheet><websitetool>FR</websitetool></anyroot>"),
              std::string::npos)
        << text;
    EXPECT_EQ(x.data("*", "websitetool"), "FR");
    EXPECT_EQ(x.data("", "fontsheet"), "Arial"); // empty path: the last one used
    x.setData("*", "fontsheet", "Courier New");
    EXPECT_EQ(x.data("*", "fontsheet"), "Courier New");
}

// With sharing, each setData is applied to the file as it stands. So a setting added by another
// writer survives, and nothing is left pending.
TEST_F(SettingsDocs, SharingWritesEveryChangeAndKeepsOtherWriters) {
    XMLClass x;
    x.NewFile(file("s.xml"), "<root/>");
    x.SaveFile();
    x.FileSharing(true);
    x.setData("*", "one", "1");
    EXPECT_NE(read(file("s.xml")).find("<one>1</one>"), std::string::npos);
    // Another program adds a setting between our two changes.
    writeWholeFile(file("s.xml"),
                   "<?xml version=\"1.0\"?><root><one>1</one><other>x</other></root>");
    x.setData("*", "two", "2");
    std::string text = read(file("s.xml"));
    EXPECT_NE(text.find("<other>x</other>"), std::string::npos) << text;
    EXPECT_NE(text.find("<two>2</two>"), std::string::npos) << text;
    EXPECT_FALSE(x.changed());
}

// Values go in and come out as Windows-1252 bytes, but the file holds their UTF-8 forms. A
// reopened document still returns the original bytes.
TEST_F(SettingsDocs, DocumentsAreUtf8WhileValuesStayWindows1252) {
    XMLClass x;
    ASSERT_TRUE(x.NewFile(file("u.xml"), "<root/>"));
    x.FileSharing(true);
    const std::string cafe = "Caf\xE9 M\xFCller"; // Windows-1252 bytes, as records hold them
    x.setData("*", "title", cafe);
    EXPECT_NE(read(file("u.xml")).find("<title>Caf\xC3\xA9 M\xC3\xBCller</title>"),
              std::string::npos);
    EXPECT_EQ(x.data("*", "title"), cafe);
    XMLClass again;
    ASSERT_TRUE(again.OpenFile(file("u.xml")));
    EXPECT_EQ(again.data("*", "title"), cafe);
}

// Without sharing, setData only marks the document changed. The write happens when x is destroyed
// at the end of the block.
TEST_F(SettingsDocs, WithoutSharingChangesWaitForSaveOrRelease) {
    {
        XMLClass x;
        x.NewFile(file("w.xml"), "<root/>");
        x.SaveFile();
        x.setData("*", "k", "v");
        EXPECT_TRUE(x.changed());
        EXPECT_EQ(read(file("w.xml")).find("<k>"), std::string::npos);
    }
    EXPECT_NE(read(file("w.xml")).find("<k>v</k>"), std::string::npos);
}

// Reading does not trim a blank value. Rewriting one setting keeps the indentation and newlines
// around it.
TEST_F(SettingsDocs, WhiteSpaceIsPreserved) {
    std::string original =
        "<?xml version=\"1.0\"?>\n<root>\n    <pad>  </pad>\n    <a>1</a>\n</root>";
    writeWholeFile(file("ws.xml"), original);
    XMLClass x;
    ASSERT_TRUE(x.OpenFile(file("ws.xml")));
    EXPECT_EQ(x.data("*", "pad"), "  ");
    x.FileSharing(true);
    x.setData("*", "a", "2");
    std::string text = read(file("ws.xml"));
    EXPECT_EQ(text.substr(text.find("<root>")), "<root>\n    <pad>  </pad>\n    <a>2</a>\n</root>");
}

// A name with a space or angle brackets, an unreadable name and an unknown path are all ignored.
// changed() therefore stays false, and no value appears.
TEST_F(SettingsDocs, BadPathsAndNamesChangeNothing) {
    XMLClass x;
    x.NewFile(file("b.xml"), "<root/>");
    x.SaveFile();
    EXPECT_EQ(x.data("*", "[[["), "");
    EXPECT_EQ(x.data("", ""), "");
    x.setData("*", "bad name", "v");
    x.setData("*", "<x>", "v");
    x.setData("nosuch", "k", "v");
    EXPECT_FALSE(x.changed());
    EXPECT_EQ(x.data("*", "k"), "");
}

// A date value is stored as a fourteen-digit stamp: year, month, day, hour, minute, second.
TEST_F(SettingsDocs, DateValuesAreStamped) {
    XMLClass x;
    x.NewFile(file("d.xml"), "<root/>");
    x.setData("*", "when", dateFromParts(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(x.data("*", "when"), "20240305140709");
}

// An existing global document loads without a notice. A blank fontlabel falls back to the default
// face, as when the document is missing.
TEST_F(SettingsDocs, FontsFromTheGlobalDocument) {
    writeWholeFile(file("GlobalMachineConfig.xml"),
                   "<?xml version=\"1.0\"?><globalmachineconfig><fontsheet>DejaVu "
                   "Sans</fontsheet><fontlabel> </fontlabel></globalmachineconfig>");
    Settings s;
    s.LoadSettings(env, "", recordNotice());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(s.sheetFontName(), "DejaVu Sans");
    EXPECT_EQ(s.labelFontName(), "MS Sans Serif");
}

TEST_F(SettingsDocs, ReleaseSavesAndEmpties) {
    Settings s;
    // The load runs with no asker given. ReleaseSettings must still save the pending change before
    // dropping the document.
    s.LoadSettings(env, "BW", {});
    s.GlobalSettings->setData("*", "websitetool", "PS");
    s.ReleaseSettings();
    EXPECT_FALSE(s.GlobalSettings);
    EXPECT_NE(read(file("GlobalMachineConfig.xml")).find("<websitetool>PS</websitetool>"),
              std::string::npos);
}

} // namespace
} // namespace bw::test
