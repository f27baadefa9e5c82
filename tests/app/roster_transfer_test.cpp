// "Transfer golfers between rosters" driven offscreen: copies and moves of one and
// of all golfers into a roster that already holds one of their ID numbers.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/text.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "transfer/roster_transfer.h"
#include "transfer/roster_transfer_window.h"
#include "widgets/prompter.h"
#include "widgets/sheet_view.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

// One golfer to seed a roster with: its ID number and its last and first names.
struct Golfer {
    int32_t id;
    const char* last;
    const char* first;
};

// Clicks the first push button whose text matches exactly, after checking that it is visible; the
// test fails when no button carries that text.
void click(QWidget* window, const QString& text) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text) {
            QVERIFY2(b->isVisible(), qPrintable(text));
            b->click();
            return;
        }
    QFAIL(qPrintable("no button " + text));
}

} // namespace

class RosterTransferTest : public QObject, protected AppTestHome {
    Q_OBJECT

    std::unique_ptr<RosterTransferWindow> window;

    // Creates and fills a roster, then closes it. Slots run from 1 in list order. Each golfer gets
    // a GolferGuid built from its ID, for example ID 2 gives "{GUID-2}", and one score of 90 with
    // TotalScores set to 1, so the tests can tell a kept identifier from a new one and see that
    // scores travel.
    void makeRoster(const std::string& name, const std::vector<Golfer>& golfers) {
        RosterStore& store = program->store;
        QVERIFY(store.CreateRoster(name, 18));
        QVERIFY(store.openRoster(name));
        int slot = 0;
        for (const Golfer& g : golfers) {
            GolferRecord r;
            r.RecordNumber = static_cast<int16_t>(++slot);
            r.IDNum = g.id;
            r.LastName = g.last;
            r.FirstName = g.first;
            r.GolferGuid = "{GUID-" + std::to_string(g.id) + "}";
            r.TotalScores = 1;
            QVERIFY(store.writeGolfer(slot, r));
            ScoreHistory h;
            h.at(1).AdjustedScore = 90;
            QVERIFY(store.writeScores(slot, h));
        }
        QVERIFY(store.closeRoster());
    }

    // The golfers in use of a roster, by ID.
    std::map<int32_t, GolferRecord> golfers(const std::string& name) {
        // A second store reads the roster, leaving program->store as it is; if the roster's files
        // fail to open, the map comes back empty.
        RosterStore roster(program->env, program->courses);
        std::map<int32_t, GolferRecord> out;
        if (!roster.OpenRosterFiles(name)) return out;
        for (int slot = 1; slot <= roster.GolferSlotCount(); ++slot) {
            GolferRecord r;
            // Only slots in use are kept, keyed by IDNum.
            if (roster.readGolfer(slot, r) && r.inUse()) out[r.IDNum] = r;
        }
        roster.CloseRosterFiles();
        return out;
    }

    // Source SRC with IDs 1, 2, 3; destination DST already holding ID 2.
    void openWindow() {
        makeRoster("SRC", {{1, "Able", "Amy"}, {2, "Baker", "Ben"}, {3, "Cole", "Cy"}});
        makeRoster("DST", {{2, "Other", "Olga"}});
        // The window opens both rosters itself, which is why makeRoster closes each one when it is
        // done.
        window = std::make_unique<RosterTransferWindow>(*ctx);
        window->show();
        window->chooseSource("SRC");
        window->chooseDestination("DST");
        QCOMPARE(window->sourceSheet().rowCount(), 3);
        QCOMPARE(window->destinationSheet().rowCount(), 1);
    }
    // Selects the source row of a golfer.
    void selectSource(const std::string& id) {
        Sheet& s = window->sourceSheet();
        // Rows count from 1, and column 2 holds the golfer's ID as text; the row found becomes the
        // current cell that the transfer buttons act on.
        for (int r = 1; r <= s.rowCount(); ++r)
            if (s.text(r, 2) == id) {
                window->sourceGrid()->setCurrentSheetCell(r, 2);
                return;
            }
        QFAIL("no such source row");
    }

  private slots:
    void init() {
        QVERIFY(startProgram());
    }
    void cleanup() {
        // The window is destroyed before the program it was built on is stopped.
        window.reset();
        stopProgram();
    }

    // One golfer: a copy keeps the source row and gets a new identifier, a second
    // copy and a clashing ID are refused, a move frees the source slot and keeps the
    // identifier.
    void copyAndMoveOneGolfer() {
        openWindow();
        selectSource("1");
        click(window.get(), "Copy -->");
        QVERIFY(script.shown.empty());
        QCOMPARE(window->sourceSheet().rowCount(), 3);
        QCOMPARE(window->destinationSheet().rowCount(), 2);
        auto dst = golfers("DST");
        QVERIFY(dst.count(1));
        // The fields are padded, so they are trimmed before comparing; a copy must not carry the
        // source's identifier.
        QVERIFY(trim(dst[1].GolferGuid) != "{GUID-1}");
        QCOMPARE(dst[1].TotalScores, int16_t(1));

        // ID 1 is now in DST, so this copy is refused with the ID-in-use notice.
        click(window.get(), "Copy -->"); // the same golfer again
        QCOMPARE(script.shown.back().message.title, std::string(kIdInUseTitle));
        selectSource("2");
        script.shown.clear();
        // ID 2 already belongs to Olga in DST, so the move is refused and the source keeps all
        // three rows.
        click(window.get(), "Move -->");
        QCOMPARE(script.shown.back().message.text, std::string(kIdInUseText));
        QCOMPARE(window->sourceSheet().rowCount(), 3);

        selectSource("3");
        // Moving ID 3 takes it out of SRC: 3 source rows become 2, and 2 destination rows become
        // 3.
        click(window.get(), "Move -->");
        QCOMPARE(window->sourceSheet().rowCount(), 2);
        QCOMPARE(window->destinationSheet().rowCount(), 3);
        dst = golfers("DST");
        QCOMPARE(trim(dst[3].GolferGuid), std::string("{GUID-3}"));
        QCOMPARE(trim(dst[2].LastName), std::string("Other")); // never overwritten
        QVERIFY(!golfers("SRC").count(3));
    }

    // All golfers, copied and moved, with the "YES" question; the clashing golfer
    // is counted and, on a move, stays in the source.
    void copyAndMoveAllGolfers_data() {
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }
    void copyAndMoveAllGolfers() {
        QFETCH(bool, move);
        openWindow();
        // The scripted reply to the YES question; "no" must leave the destination untouched.
        script.inputs = {std::string("no")};
        click(window.get(), move ? "Move ALL golfers -->" : "Copy ALL golfers -->");
        QCOMPARE(script.shown.back().message.title, std::string(kTransferAllTitle));
        QCOMPARE(window->destinationSheet().rowCount(), 1); // anything but YES cancels

        script.shown.clear();
        // Spaces and lower case are accepted, so the reply is compared after trimming and without
        // regard to case.
        script.inputs = {std::string(" yes ")};
        click(window.get(), move ? "Move ALL golfers -->" : "Copy ALL golfers -->");
        const auto texts = script.texts();
        // Three notices appear in order: the question, the count transferred and the count refused
        // for a clashing ID.
        QCOMPARE(texts.size(), size_t(3));
        QCOMPARE(texts[0], RosterTransfer::transferAllPrompt(move));
        // IDs 1 and 3 go across; ID 2 clashes with the golfer already in DST.
        QCOMPARE(texts[1], std::string("2 golfers transferred to the destination roster."));
        QVERIFY(texts[2].starts_with("1 golfer(s) with the same ID number"));
        QCOMPARE(window->destinationSheet().rowCount(), 3);
        // A move leaves only the refused ID 2 in the source, so 3 − 2 = 1 row remains.
        QCOMPARE(window->sourceSheet().rowCount(), move ? 1 : 3);

        auto dst = golfers("DST");
        QCOMPARE(dst.size(), size_t(3));
        QCOMPARE(trim(dst[2].LastName), std::string("Other"));
        auto src = golfers("SRC");
        QCOMPARE(src.size(), move ? size_t(1) : size_t(3));
        QVERIFY(src.count(2));
        // The original identifier is kept only on a move; a copy gets a new one.
        QCOMPARE(trim(dst[1].GolferGuid) == "{GUID-1}", move);
    }
};

QTEST_MAIN(RosterTransferTest)
#include "roster_transfer_test.moc"
