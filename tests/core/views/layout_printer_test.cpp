// The printer kept per view and per custom report layout in the machine settings.
#include "views/layout_printer.h"

#include "common/files.h"
#include "support/temp_folder.h"

namespace bw::test {
namespace {

// Two Settings objects share one data folder: the first saves three printers, and the second loads
// them again, so each lookup below passes only if the saved choice was written where LoadSettings
// reads it.
TEST(LayoutPrinter, KeptPerLayoutAndKindAndFoundAgainAfterARestart) {
    TempFolder folder{"layoutprinter"};
    ProgramEnv env;
    env.setFolders(folder.path());
    makeFolder(env.DataFolder);
    {
        Settings s;
        s.LoadSettings(env, "BW");
        // With nothing saved yet, a layout has no printer, so the lookup gives an empty name.
        EXPECT_EQ(layoutPrinter(s, LayoutKind::View, "Scores"), "");
        EXPECT_TRUE(rememberLayoutPrinter(s, LayoutKind::View, "Scores", "Office Laser"));
        EXPECT_TRUE(rememberLayoutPrinter(s, LayoutKind::Report, "Scores", "Label Writer"));
        EXPECT_TRUE(rememberLayoutPrinter(s, LayoutKind::View, "My List", "Front Desk"));
    }
    Settings s;
    s.LoadSettings(env, "BW");
    EXPECT_EQ(layoutPrinter(s, LayoutKind::View, "Scores"), "Office Laser");
    EXPECT_EQ(layoutPrinter(s, LayoutKind::View, "SCORES "), "Office Laser"); // names match in any case
    EXPECT_EQ(layoutPrinter(s, LayoutKind::Report, "Scores"), "Label Writer");
    EXPECT_EQ(layoutPrinter(s, LayoutKind::View, "My List"), "Front Desk");
    // The trailing space of "SCORES " is ignored, but a space inside the name is not.
    EXPECT_EQ(layoutPrinter(s, LayoutKind::View, "MyList"), ""); // the space still counts
    EXPECT_EQ(layoutPrinter(s, LayoutKind::Report, "My List"), "");
    // An empty choice (printing to a file) forgets the printer.
    EXPECT_TRUE(rememberLayoutPrinter(s, LayoutKind::View, "Scores", ""));
    EXPECT_EQ(layoutPrinter(s, LayoutKind::View, "Scores"), "");
}

// A layout name is lowercased, and each space or other character that can't appear in an XML name
// becomes "_" plus two lowercase hex digits. For example, the space in "My List 2" is 0x20, which
// gives "my_20list_202".
TEST(LayoutPrinter, SettingNamesAreXmlNamesWhateverTheLayoutIsCalled) {
    EXPECT_EQ(layoutPrinterSetting(LayoutKind::View, "Scores"), "printerview_scores");
    EXPECT_EQ(layoutPrinterSetting(LayoutKind::Report, "My List 2"), "printerreport_my_20list_202");
    EXPECT_EQ(layoutPrinterSetting(LayoutKind::View, "a<b>&\"/"), "printerview_a_3cb_3e_26_22_2f");
    EXPECT_EQ(layoutPrinterSetting(LayoutKind::View, "\xe9t\xe9"), "printerview__e9t_e9");
}

} // namespace
} // namespace bw::test
