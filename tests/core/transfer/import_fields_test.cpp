#include "common/text.h"
#include "transfer/import_fields.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(ImportFields, ListFollowsTheRosterNamesAndEndsWithEnd) {
    RosterHeader h;
    h.MiscTextName[0] = padRight("Locker", 12);
    h.MiscDateName[1] = padRight("Joined", 12);
    h.MiscCurrName[4] = padRight("Credit", 12);
    ImportFieldList list(h);
    EXPECT_EQ(list.count(), 47);
    EXPECT_EQ(list.FieldName(0), "(None)");
    EXPECT_EQ(list.FieldName(FieldTournament), "*Tournament Score -- indicated by T or 1");
    EXPECT_EQ(list.FieldName(FieldGroup), "Group");
    EXPECT_EQ(list.FieldName(34), "Locker      ");
    EXPECT_EQ(list.FieldName(40), "Joined       -- Date");
    EXPECT_EQ(list.FieldName(45), "Credit       -- Number");
    EXPECT_EQ(list.FieldName(46), "End");
    EXPECT_EQ(list.FieldName(99), "End");
}

TEST(ImportFields, StoredAndTypedNamesFindTheirEntry) {
    RosterHeader h;
    h.MiscTextName[0] = padRight("Locker", 12);
    ImportFieldList list(h);
    struct Case {
        const char* text;
        int field;
    } cases[] = {
        {"first name", FieldFirstName}, // stored entries, any case
        {"ID# - PLAYER'S ID NUMBER", FieldId},
        {"Locker", 34},                      // the roster's own name, trimmed
        {"last-first", FieldLastCommaFirst}, // command-line keys
        {"misc-number5", 45},
        {"13", FieldHandicap},                 // entry numbers
        {"Old field that is gone", FieldNone}, // a saved field no longer offered
        {"End", FieldNone},
        {"46", FieldNone},
        {"", FieldNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.find(c.text), c.field) << c.text;
}

TEST(ImportFields, SettingsLinesNameListEntriesOnly) {
    RosterHeader h;
    h.MiscTextName[0] = padRight("Locker", 12);
    ImportFieldList list(h);
    struct Case {
        const char* line;
        int field;
    } cases[] = {
        {"first name", FieldFirstName}, // list texts, any case
        {"Locker      ", 34},
        {"*score", FieldScore},
        {"(None)", FieldNone},
        {"13", FieldNone}, // a number or a command-line key is not a list entry
        {"last-first", FieldNone},
        {"id", FieldNone}, // (find takes these, a settings line does not)
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.findEntry(c.line), c.field) << c.line;
}

} // namespace
} // namespace bw
