// Typed texts on their way into Windows-1252 records: which survive, and the notice
// naming those that did not.
#include "common/stored_text.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

TEST(StoredText, WhichTextsHaveAWindows1252Form) {
    struct Case {
        const char* utf8;
        bool kept;
    };
    const Case cases[] = {
        {"", true},
        {"Pine Valley", true},
        {"Ch\xC3\xA2teau \xC3\x9C\xC3\xB1\xC3\xA9\xC3\x9F", true}, // Château Üñéß
        {"\xE2\x82\xAC 5 \xE2\x80\x94 ok", true},                   // euro sign, em dash
        {"?ukasz", true},                                            // a typed "?" is kept
        {"\xC5\x81ukasz", false},                                    // Ł
        {"Golf \xE2\x9B\xB3", false},                                // a flag in a hole
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasCp1252Form(c.utf8), c.kept) << c.utf8;
}

TEST(StoredText, TheNoticeNamesEachTextAndWhatWasStored) {
    EXPECT_TRUE(lostCharactersNotice({}).empty());
    const Message m = lostCharactersNotice({{"First Name", "?ukasz     "},
                                            {"City", "?\xF3" "d?"}});
    EXPECT_EQ(m.title, "Notice");
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.text, "First Name has characters without a Windows-1252 form; stored "
                      "\"?ukasz\"\n"
                      "City has characters without a Windows-1252 form; stored \"?\xF3"
                      "d?\"");
}

} // namespace
} // namespace bw::test
