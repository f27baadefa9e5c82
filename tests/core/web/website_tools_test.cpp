/*
 * Checks the functions that turn a stored website-tool choice into a menu caption, sign-up items
 * and a next step. It also covers the navigator's start pages, link keywords, hidden-at-start file
 * and companion command strings. The rest covers mail addresses and the mail list built from a
 * roster. Table-driven tests run each case under SCOPED_TRACE so a failure names its input. The
 * mail list tests use a roster fixture that writes golfer records into a fresh roster, which
 * mailList then reads back with a current slot and the environment's show filter.
 */
#include "common/files.h"
#include "support/roster_fixture.h"
#include "support/temp_folder.h"
#include "web/mail_list.h"
#include "web/website_tools.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// What each stored tool choice decides: the menu caption, the sign-up items, and
// where the website tool item (empty argument) goes.
struct ToolCase {
    // The stored choice as written, fed unchanged to the caption, sign-up and step functions.
    const char* tool;
    const char* caption;
    bool signUps;
    // The expected websiteToolStep result when the argument is empty or "%n"; the "FR+" argument
    // is checked on its own because it overrides every choice.
    WebsiteToolStep step;
};

TEST(WebsiteTools, StoredChoiceDecidesCaptionItemsAndStep) {
    // Only the exact "PS" reaches PagesmithLogin. An empty, unknown or partial choice such as "F"
    // gets the combined caption and no sign-up items.
    const ToolCase cases[] = {
        {"PS", "&Pagesmith (Build your website)", true, WebsiteToolStep::PagesmithLogin},
        // The caption and items compare without regard to case, the login does not.
        {"ps", "&Pagesmith (Build your website)", true, WebsiteToolStep::WebsiteSetup},
        {"FR+", "&Framewright (Design your website)", true, WebsiteToolStep::StartFramewright},
        {"fr+", "&Framewright (Design your website)", true, WebsiteToolStep::StartFramewright},
        {"FR", "&Framewright (Design your website)", false, WebsiteToolStep::StartFramewright},
        {"fr", "&Framewright (Design your website)", false, WebsiteToolStep::StartFramewright},
        {"", "&Pagesmith / Designer", false, WebsiteToolStep::WebsiteSetup},
        {"F", "&Pagesmith / Designer", false, WebsiteToolStep::WebsiteSetup},
        {"XYZ", "&Pagesmith / Designer", false, WebsiteToolStep::WebsiteSetup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        EXPECT_EQ(websiteToolCaption(c.tool), c.caption);
        EXPECT_EQ(signUpItemsShown(c.tool), c.signUps);
        // An empty argument and "%n" lead to the same step, so the argument changes the step only
        // when it is "FR+".
        EXPECT_EQ(websiteToolStep(c.tool, ""), c.step);
        EXPECT_EQ(websiteToolStep(c.tool, "%n"), c.step);
        // "FR+" as the argument always goes to the Entrydesk login.
        EXPECT_EQ(websiteToolStep(c.tool, "FR+"), WebsiteToolStep::EntrydeskLogin);
    }
    // entrydeskArgument turns any case of "fr+" into "FR+" and gives an empty argument for every
    // other choice, the plain "FR" included.
    EXPECT_EQ(entrydeskArgument("fr+"), "FR+");
    EXPECT_EQ(entrydeskArgument("PS"), "");
    EXPECT_EQ(entrydeskArgument("FR"), "");
}

TEST(WebsiteTools, PackagesAndTheirStartPages) {
    ProgramEnv env;
    // Start pages are built under the program folder set here, which is why every expected path
    // begins with /opt/bw.
    env.setFolders("/opt/bw");
    const auto& p = websitePackages();
    // The package list runs PS, FR+, FR; websitePackageIndex returns the position of an exact
    // match, or -1 for anything else.
    EXPECT_EQ(websitePackageIndex("PS"), 0);
    EXPECT_EQ(websitePackageIndex("FR+"), 1);
    EXPECT_EQ(websitePackageIndex("FR"), 2);
    EXPECT_EQ(websitePackageIndex("fr"), -1); // the setup window compares exactly
    EXPECT_EQ(websitePackageIndex(""), -1);
    // Only the PS package has its own navigator page; both FR packages share the plain one.
    EXPECT_EQ(navigatorPage(env, p[0]), "/opt/bw/navigator/bwnavigatorps.htm");
    EXPECT_EQ(navigatorPage(env, p[1]), "/opt/bw/navigator/bwnavigator.htm");
    EXPECT_EQ(navigatorPage(env, p[2]), "/opt/bw/navigator/bwnavigator.htm");
}

TEST(WebsiteTools, LoginPagesCarryTheCustomerNumberOnly) {
    // The customer number goes into the i parameter with its leading zeros kept, and every address
    // ends with p=customer.
    EXPECT_EQ(loginPageAddress(WebsiteToolStep::PagesmithLogin, "01234"),
              "https://www.brackwell.example/pagesmith/login?i=01234&p=customer");
    EXPECT_EQ(loginPageAddress(WebsiteToolStep::EntrydeskLogin, "00000"),
              "https://www.brackwell.example/entrydesk/login?i=00000&p=customer");
    // A customer number read from a file cannot add parameters to the address.
    EXPECT_EQ(loginPageAddress(WebsiteToolStep::PagesmithLogin, "12&p=x#y"),
              "https://www.brackwell.example/pagesmith/login?i=12&p=customer");
}

TEST(WebsiteTools, NavigatorLinks) {
    // linkKeyword returns the text after the first "#", empty when nothing follows it, and no
    // value at all when the link has no "#".
    EXPECT_EQ(linkKeyword("file:///opt/bw/navigator/bwnavigator.htm#build"), "build");
    EXPECT_EQ(linkKeyword("#publish#x"), "publish#x"); // after the first "#"
    EXPECT_EQ(linkKeyword("#"), "");
    EXPECT_FALSE(linkKeyword("help.htm").has_value());

    struct Case {
        const char* keyword;
        NavigatorAction action;
        bool hides;
        const char* argument;
    };
    // Keywords match without regard to case ("PARAMETERS", "Sheet", "View") but only as whole
    // words, so "buildx" and the empty keyword give None. OpenRoster, SetupMenu and HideNavigator
    // hide the navigator; the website-tool links keep it and pass "", "%n" or "%n%v" on.
    const Case cases[] = {
        {"active", NavigatorAction::OpenRoster, true, ""},
        {"PARAMETERS", NavigatorAction::SetupMenu, true, ""},
        {"Sheet", NavigatorAction::HideNavigator, true, ""},
        {"build", NavigatorAction::WebsiteTool, false, ""},
        {"publish", NavigatorAction::WebsiteTool, false, "%n"},
        {"View", NavigatorAction::WebsiteTool, false, "%n%v"},
        {"liveupdate", NavigatorAction::LiveUpdate, false, ""},
        {"synchronize", NavigatorAction::WebsiteEntry, false, ""},
        {"viewentry", NavigatorAction::OnlineSite, false, ""},
        {"buildx", NavigatorAction::None, false, ""},
        {"", NavigatorAction::None, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        // The link bundles the action, whether the navigator is hidden, and the argument handed to
        // the website tool.
        const NavigatorLink link = navigatorLink(c.keyword);
        EXPECT_EQ(link.action, c.action);
        EXPECT_EQ(link.hidesNavigator, c.hides);
        EXPECT_EQ(link.toolArgument, c.argument);
    }
}

TEST(WebsiteTools, NavigatorIniFirstLineX) {
    test::TempFolder folder("nav");
    EXPECT_FALSE(navigatorHiddenAtStart(folder.path())); // no file: shown
    // Hidden only when the first line is exactly a lowercase "x", with or without a line end. An
    // uppercase X, a leading space, a doubled x, a blank first line or an empty file all leave the
    // navigator shown.
    const std::pair<const char*, bool> contents[] = {
        {"x\r\n", true},   {"x", true},       {"x\nother", true},   {"X\r\n", false},
        {" x\r\n", false}, {"xx\r\n", false}, {"\r\nx\r\n", false}, {"", false},
    };
    for (const auto& [text, hidden] : contents) {
        SCOPED_TRACE(text);
        // Each case overwrites the whole file, so no earlier case's text carries into the next.
        ASSERT_TRUE(writeWholeFile(folder.path() + kNavigatorIni, text));
        EXPECT_EQ(navigatorHiddenAtStart(folder.path()), hidden);
    }
    // Hiding writes "x" plus CRLF. Showing writes a bare CRLF instead of deleting the file, and
    // the reader then reports shown; value_or("?") makes a missing file fail these checks.
    ASSERT_TRUE(setNavigatorHiddenAtStart(folder.path(), true));
    EXPECT_EQ(readWholeFile(folder.path() + kNavigatorIni).value_or("?"), "x\r\n");
    ASSERT_TRUE(setNavigatorHiddenAtStart(folder.path(), false));
    EXPECT_EQ(readWholeFile(folder.path() + kNavigatorIni).value_or("?"), "\r\n");
    EXPECT_FALSE(navigatorHiddenAtStart(folder.path()));
}

TEST(WebsiteTools, CompanionCommands) {
    const std::string upload = pagesmithUploadCommand("Main view");
    // The view name is padded with spaces to 60 characters after the prefix: "Main view" has 9
    // characters, so 51 spaces follow. The report command below gets no padding.
    EXPECT_EQ(upload.size(), std::string("pagesmithupload:View:").size() + 60);
    EXPECT_EQ(upload, "pagesmithupload:View:Main view" + std::string(51, ' '));
    EXPECT_EQ(pagesmithReportUploadCommand("Dues list"), "pagesmithupload:Report:Dues list");
    // With the selected flag, "selected" takes the place of the group argument; the last argument
    // always ends the command.
    EXPECT_EQ(emailCommand(true, "{G}", "{R}"), "email:selected:{R}");
    EXPECT_EQ(emailCommand(false, "{G}", "{R}"), "email:{G}:{R}");
}

TEST(MailList, MailableAddresses) {
    // Accepts one local part, a single "@" and a dotted domain with no empty label; dots and "+"
    // are allowed. Spaces, line breaks and non-ASCII bytes are refused as well.
    const std::pair<const char*, bool> cases[] = {
        {"ann@club.org", true},
        {"a.b+golf@mail.club.co.uk", true},
        {"", false},
        {"ann", false},
        {"ann@club", false},
        {"@club.org", false},
        {"ann@.org", false},
        {"ann@club.", false},
        {"ann@@club.org", false},
        {"a@b@club.org", false},
        // Would end the address or add headers to the message.
        {"ann@club.org?subject=x", false},
        {"ann@club.org&cc=eve@x.org", false},
        {"ann@club.org,eve@x.org", false},
        {"ann@club.org#x", false},
        {"ann smith@club.org", false},
        {"ann@club.org\r\nBcc: eve@x.org", false},
        {"\xe9ve@club.org", false},
    };
    for (const auto& [address, ok] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(isMailableAddress(address), ok);
    }
    // An empty list gives an empty string rather than a bare "mailto:"; otherwise the addresses go
    // comma-separated into the bcc field.
    EXPECT_EQ(mailtoAddress({}), "");
    EXPECT_EQ(mailtoAddress({"a@b.org", "c@d.org"}), "mailto:?bcc=a@b.org,c@d.org");
}

class MailListRoster : public test::RosterFixture {
  protected:
    MailListRoster() : RosterFixture("mail") {}
    // Writes a golfer into the given slot, using the slot as both record number and ID. Marked
    // means PrintFlag 255 and unmarked 0; sex defaults to 0.
    void add(int slot, const char* first, const char* last, const char* email, bool marked,
             int sex = 0) {
        GolferRecord g;
        g.RecordNumber = static_cast<int16_t>(slot);
        g.IDNum = slot;
        g.FirstName = first;
        g.LastName = last;
        g.Email = email;
        g.Sex = static_cast<uint8_t>(sex);
        g.PrintFlag = marked ? 255 : 0;
        // An ASSERT inside this helper only returns from add, so the calling test carries on after
        // a failed write.
        ASSERT_TRUE(store->writeGolfer(slot, g));
    }
};

TEST_F(MailListRoster, MarkedGolfersAsBlindCopiesAndThoseWithoutAddress) {
    // Starts from an empty roster, so only the slots written below hold golfers.
    openNewRoster();
    add(1, "Ann", "Lee", "ann@club.org", true);
    add(2, "Bob", "Ray", "", true);
    add(3, "Cy", "Fox", "cy@club.org", false); // not marked
    add(4, "Di", "Orr", " di@club.org ", true);
    add(5, "Ed", "Poe", "ed at club", true);
    add(6, "Flo", "Kim", "ANN@club.org", true); // same address as Ann
    GolferRecord freeSlot;                      // a free slot, marked by old bytes
    freeSlot.PrintFlag = 255;
    freeSlot.Email = "old@club.org";
    ASSERT_TRUE(store->writeGolfer(7, freeSlot));

    // With marked set, marked golfers in use are gathered. Di's address is trimmed, Ed's invalid
    // one counts as missing, and Flo's copy of Ann's address (equal apart from case) is dropped,
    // so Flo is in neither list. Slot 7 is skipped despite its PrintFlag of 255.
    MailList marked = mailList(*store, true, 3);
    EXPECT_EQ(marked.addresses, (std::vector<std::string>{"ann@club.org", "di@club.org"}));
    // Names without an address are written as first name, space, last name, in slot order.
    EXPECT_EQ(marked.withoutAddress, (std::vector<std::string>{"Bob Ray", "Ed Poe"}));
    EXPECT_EQ(mailtoAddress(marked.addresses), "mailto:?bcc=ann@club.org,di@club.org");

    // The current golfer alone, marked or not.
    MailList current = mailList(*store, false, 3);
    // With marked false, only the current slot (3 here) is read, whatever its PrintFlag.
    EXPECT_EQ(current.addresses, (std::vector<std::string>{"cy@club.org"}));
    EXPECT_TRUE(current.withoutAddress.empty());
    // Slot 7 is free and slot 0 gives no address either.
    EXPECT_TRUE(mailList(*store, false, 7).addresses.empty()); // a free slot
    EXPECT_TRUE(mailList(*store, false, 0).addresses.empty());

    // Golfers hidden by the show filter are not written to.
    env.ShowFilter = 1; // ladies only; every golfer above is a man
    EXPECT_TRUE(mailList(*store, true, 0).addresses.empty());
}

} // namespace
} // namespace bw
