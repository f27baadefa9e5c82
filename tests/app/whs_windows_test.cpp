// The World Handicap System in the windows, on a small demo roster switched to that
// method: the method and its options in the settings window, a score's PCC, nine
// and official differential in score entry (down to the stored bytes), the golfer's
// starting index, the score list's columns and the explanation against the engine.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/dates.h"
#include "common/text.h"
#include "handicap/calc_options_window.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_explain.h"
#include "handicap/whs_fields.h"
#include "handicap/whs_golfer.h"
#include "handicap/whs_pcc.h"
#include "handicap/whs_rules.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "scores/entry_macro.h"
#include "scores/explain_window.h"
#include "scores/golfer_chart_view.h"
#include "scores/golfer_editor.h"
#include "scores/nine_combine_window.h"
#include "scores/score_card_model.h"
#include "scores/score_card_window.h"
#include "scores/score_entry_window.h"
#include "scores/score_list_window.h"
#include "scores/score_posting_flow.h"
#include "shell/app_context.h"
#include "store/records.h"
#include "widgets/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

void retype(QLineEdit* box, const char* text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QPushButton* buttonOf(QWidget* w, const QString& text) {
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

} // namespace

class WhsWindowsTest : public QObject, protected AppTestHome {
    Q_OBJECT

    RosterStore& store() { return program->store; }
    QStringList texts() const {
        QStringList out;
        for (const auto& s : script.shown)
            out << QString::fromStdString(s.message.text);
        return out;
    }

    // The demo roster on `method`, calculated, any score allowed without a question.
    void makeRoster(int method, int scores = 25) {
        DemoRosterOptions o;
        o.golfers = 3;
        o.scores = scores;
        QVERIFY(makeDemoRoster(*program, o).ok);
        QVERIFY(store().openRoster("DEMO"));
        QVERIFY(program->courses.OpenCourseFile());
        store().CurrentHeader.HandicapMode = static_cast<int16_t>(method);
        store().CurrentHeader.OptionFlags |= OptAllowAnyScore;
        QVERIFY(store().writeHeader());
        HandicapRun run(store(), program->courses);
        QVERIFY(run.calculateAll(todayDate() - 1, todayDate() - 31).ok);
        script.shown.clear();
    }

    // Score entry on golfer 1, an 18-hole score of 90 or a nine of 45 with the WHS
    // boxes as given;
    // true when the window saved it (the records then written).
    bool postScore(const char* pcc, bool nine, const char* official) {
        if (!store().readGolfer(1) || !store().readScores(1)) return false;
        ScoreEntryWindow e(*ctx);
        e.openModeless(ScoreAction::Add, 1);
        e.activateWindow();
        if (nine) {
            // A nine is rated as a nine: the away course with a nine's rating and slope.
            e.courseList()->setCurrentIndex(0);
            emit e.courseList()->activated(0);
            e.ratingBox()->setText("35.1");
            e.slopeBox()->setText("124");
            e.scoreBox()->setText("45");
        } else {
            e.scoreBox()->setText("90");
        }
        // Signs and points are the value here, not the window's save, cancel and card keys.
        retype(e.pccBox(), pcc);
        e.nineBox()->setChecked(nine);
        if (e.officialBox()->isEnabled()) retype(e.officialBox(), official);
        if (!e.isVisible()) return false;
        buttonOf(&e, "OK")->click();
        if (e.result() != QDialog::Accepted) return false;
        return store().writeGolferAndScores(1);
    }

  private slots:
    void init() { QVERIFY(startProgram()); }
    void cleanup() {
        ctx.reset();
        prompter.reset();
        program.reset();
        dir.reset();
    }

    // The fourth method shows its own options in place of the other panels; OK stores
    // the method, the rating-minus-par choice and the allowance, read back from the
    // file; choosing a standard method again shows its panel.
    void calcOptionsSwitchToWhs_data() {
        QTest::addColumn<QString>("allowance");
        QTest::addColumn<int>("kept");
        QTest::newRow("95") << "95" << 95;
        QTest::newRow("blank reads 100") << "" << 100;
        QTest::newRow("0 kept at 1") << "0" << 1;
        QTest::newRow("above 100 kept at 100") << "150" << 100;
    }
    void calcOptionsSwitchToWhs() {
        QFETCH(QString, allowance);
        QFETCH(int, kept);
        makeRoster(kMethodUsga, 5);
        {
            CalcOptionsWindow w(*ctx);
            w.show();
            QVERIFY(!w.whsPanel()->isVisible());
            QCOMPARE(w.methodList()->count(), 4);
            w.methodList()->setCurrentIndex(3);
            QCOMPARE(w.methodList()->currentText(), QString("World Handicap System"));
            QVERIFY(w.whsPanel()->isVisible());
            QVERIFY(!w.standardPanel()->isVisible() && !w.customPanel()->isVisible());
            QCOMPARE(w.allowanceBox()->text(), QString("100"));
            w.noRatingMinusParBox()->setChecked(true);
            w.allowanceBox()->setText(allowance);
            w.accept();
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QCOMPARE(w.allowanceBox()->text(), QString::number(kept));
        }
        // Read back from the file.
        store().CurrentHeader = RosterHeader{};
        QVERIFY(store().readHeader());
        const RosterHeader& h = store().CurrentHeader;
        QCOMPARE(int(h.HandicapMode), int(kMethodWhs));
        QCOMPARE(WhsAllowancePercent(h), kept);
        QVERIFY(h.WhsOptions & kWhsNoRatingMinusPar);

        CalcOptionsWindow again(*ctx);
        again.show();
        QCOMPARE(again.methodList()->currentIndex(), 3);
        QVERIFY(again.noRatingMinusParBox()->isChecked());
        QCOMPARE(again.allowanceBox()->text(), QString::number(kept));
        again.noRatingMinusParBox()->setChecked(false);
        again.methodList()->setCurrentIndex(0);
        QVERIFY(again.standardPanel()->isVisible() && !again.whsPanel()->isVisible());
        again.accept();
        QCOMPARE(int(store().CurrentHeader.HandicapMode), int(kMethodUsga));
        QVERIFY(!(store().CurrentHeader.WhsOptions & kWhsNoRatingMinusPar));
    }

    // On another method OK with nothing changed writes the method's options as read:
    // the cleared allowance stays cleared.
    void calcOptionsKeepsClearedAllowanceOnOtherMethods() {
        makeRoster(kMethodUsga, 5);
        store().CurrentHeader.WhsAllowance = 0;
        store().CurrentHeader.WhsOptions = 0;
        CalcOptionsWindow w(*ctx);
        w.show();
        QCOMPARE(w.allowanceBox()->text(), QString("100"));
        w.accept();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(int(store().CurrentHeader.WhsAllowance), 0);
        QCOMPARE(int(store().CurrentHeader.WhsOptions), 0);
    }

    // A PCC of +2 typed with its sign is stored in the score's PCC byte; a nine with
    // the association's differential sets both marks and the value. The boxes are
    // hidden on a roster of another method.
    void scoreEntryStoresWhsValues_data() {
        QTest::addColumn<QString>("pcc");
        QTest::addColumn<bool>("nine");
        QTest::addColumn<QString>("official");
        QTest::addColumn<int>("wantPcc");
        QTest::addColumn<int>("wantFlags");
        QTest::addColumn<double>("wantOfficial");
        QTest::newRow("pcc +2") << "+2" << false << "" << 2 << 0 << 0.0;
        QTest::newRow("pcc -1") << "-1" << false << "" << -1 << 0 << 0.0;
        QTest::newRow("nine, official")
            << "0" << true << "15.7" << 0 << int(ScoreWhsNine | ScoreWhsOfficial) << 15.7;
        QTest::newRow("nine without official")
            << "1" << true << "" << 1 << int(ScoreWhsNine) << 0.0;
    }
    void scoreEntryStoresWhsValues() {
        QFETCH(QString, pcc);
        QFETCH(bool, nine);
        QFETCH(QString, official);
        QFETCH(int, wantPcc);
        QFETCH(int, wantFlags);
        QFETCH(double, wantOfficial);
        makeRoster(kMethodWhs);
        int before = 0;
        {
            GolferRecord g;
            QVERIFY(store().readGolfer(1, g));
            before = g.scoreCount();
        }
        QVERIFY2(postScore(pcc.toLatin1().constData(), nine, official.toLatin1().constData()),
                 qPrintable(texts().join('|')));
        QCOMPARE(texts(), QStringList{});

        // The newest score is the first entry of the golfer's score record: PCC at
        // byte 39, the marks at 40, the official differential from 41.
        Bytes bytes;
        QVERIFY(store().readScoreBytes(1, bytes));
        QCOMPARE(int(static_cast<int8_t>(bytes[39])), wantPcc);
        QCOMPARE(int(bytes[40]), wantFlags);
        ScoreHistory scores;
        QVERIFY(store().readScores(1, scores));
        GolferRecord g;
        QVERIFY(store().readGolfer(1, g));
        QCOMPARE(g.scoreCount(), std::min(before + 1, 300));
        QCOMPARE(scores.at(1).AdjustedScore, uint8_t(nine ? 45 : 90));
        if (nine) QCOMPARE(scores.at(1).Rating, 35.1f);
        QCOMPARE(scores.at(1).OfficialDifferential, wantOfficial);

        // Editing it shows what was stored.
        QVERIFY(store().readGolfer(1) && store().readScores(1));
        ScoreEntryWindow e(*ctx);
        e.openModeless(ScoreAction::Edit, 1);
        QVERIFY(e.whsRow()->isVisible());
        QCOMPARE(e.pccBox()->text(), QString::fromStdString(WhsPccText(wantPcc)));
        QCOMPARE(e.nineBox()->isChecked(), nine);
        QCOMPARE(e.officialBox()->text(), official);
        QCOMPARE(e.officialBox()->isEnabled(), nine);
        e.reject();
    }

    void scoreEntryRefusesBadValues_data() {
        QTest::addColumn<QString>("pcc");
        QTest::addColumn<bool>("nine");
        QTest::addColumn<QString>("official");
        QTest::addColumn<QString>("message");
        QTest::newRow("pcc 4") << "4" << false << "" << QString(kPccRangeText);
        QTest::newRow("pcc letters") << "x" << false << "" << QString(kPccRangeText);
        QTest::newRow("official too high")
            << "0" << true << "85"
            << QString::fromStdString(WhsScoreProblemText(WhsScoreProblem::BadOfficial));
    }
    void scoreEntryRefusesBadValues() {
        QFETCH(QString, pcc);
        QFETCH(bool, nine);
        QFETCH(QString, official);
        QFETCH(QString, message);
        makeRoster(kMethodWhs);
        const auto scoreBytes = [this] {
            Bytes b;
            store().readScoreBytes(1, b);
            return b;
        };
        const Bytes before = scoreBytes();
        QVERIFY(!postScore(pcc.toLatin1().constData(), nine, official.toLatin1().constData()));
        QCOMPARE(texts(), QStringList{message});
        QVERIFY(scoreBytes() == before);
    }

    // The score card holds each hole to net double bogey on this method and says so;
    // other methods show no such note.
    void scoreCardShowsNetDoubleBogey_data() {
        QTest::addColumn<int>("method");
        QTest::newRow("whs") << int(kMethodWhs);
        QTest::newRow("usga") << int(kMethodUsga);
    }
    void scoreCardShowsNetDoubleBogey() {
        QFETCH(int, method);
        makeRoster(method);
        QVERIFY(store().readGolfer(1) && store().readScores(1));
        ScoreEntryWindow e(*ctx);
        e.openModeless(ScoreAction::Add, 1);
        QVERIFY(e.scoreCardButton()->isVisible());
        QVERIFY(e.model().checkScoreCard().ok);
        ScoreCardWindow card(*ctx, e.model().openScoreCard());
        QCOMPARE(card.limitNote() != nullptr, method == kMethodWhs);
        if (method != kMethodWhs) return;
        const ScoreCardModel& m = card.card();
        const int hole = m.shownHoles().front();
        const int limit = whs::holeMaximum(
            m.par(hole), whs::strokesOnHole(m.holeHandicap(hole), m.courseHandicap()), true);
        card.show();
        card.holeBox(hole)->setFocus();
        QTest::keyClicks(card.holeBox(hole), "19");
        QCOMPARE(card.grossTotal()->text(), QString("19"));
        QCOMPARE(card.adjustedTotal()->text(), QString::number(limit));
        QVERIFY(limit < 19);
        card.reject();
        e.reject();
    }

    // On another method the boxes are not shown and a score keeps its cleared fields.
    void scoreEntryHidesWhsBoxesOnOtherMethods() {
        makeRoster(kMethodUsga);
        QVERIFY(store().readGolfer(1) && store().readScores(1));
        ScoreEntryWindow e(*ctx);
        e.openModeless(ScoreAction::Add, 1);
        QVERIFY(e.isVisible());
        QVERIFY(!e.whsRow()->isVisible());
        // "-" there still cancels.
        e.scoreBox()->setFocus();
        QTest::keyClick(e.scoreBox(), '-');
        QVERIFY(!e.isVisible());
    }

    // The starting index and date typed in the editor are stored as the command line
    // stores them and shown again; a value that is no index is refused with nothing
    // written. The low index and cap are the run's.
    void golferEditorStartingIndex() {
        makeRoster(kMethodWhs);
        GolferRecord stored;
        QVERIFY(store().readGolfer(1, stored));
        {
            GolferEditor ed(*ctx);
            QVERIFY(ed.openModeless(GolferAction::Edit, 1));
            QVERIFY(ed.startIndexBox()->isVisible());
            const auto low = WhsIndexTenths(stored.WhsLowIndex);
            QCOMPARE(ed.lowIndexLabel()->text(),
                     low ? QString::fromStdString(WhsIndexText(*low)) : QString("none yet"));
            const std::string cap = trim(stored.WhsCap);
            QCOMPARE(ed.capLabel()->text(), QString(cap == "H"   ? "hard cap"
                                                    : cap == "S" ? "soft cap"
                                                                 : "none"));
            retype(ed.startIndexBox(), "60");
            buttonOf(&ed, "OK")->click();
            QCOMPARE(texts(), QStringList{kWhsStartIndexText});
            GolferRecord g;
            QVERIFY(store().readGolfer(1, g));
            QVERIFY(g.encode() == stored.encode());
            script.shown.clear();
            retype(ed.startIndexBox(), "+1.2");
            retype(ed.startDateBox(), "03/01/26");
            buttonOf(&ed, "OK")->click();
            QCOMPARE(texts(), QStringList{});
        }
        GolferRecord g;
        QVERIFY(store().readGolfer(1, g));
        QCOMPARE(QString::fromStdString(g.WhsStartIndex), QString("  +1.2"));
        QCOMPARE(QString::fromStdString(g.WhsStartDate), QString("20260301"));
        GolferEditor again(*ctx);
        QVERIFY(again.openModeless(GolferAction::Edit, 1));
        QCOMPARE(again.startIndexBox()->text(), QString("+1.2"));
        QCOMPARE(again.startDateBox()->text(),
                 QString::fromStdString(dateBoxText(dateFromParts(2026, 3, 1))));
        // Blank clears both.
        retype(again.startIndexBox(), "");
        retype(again.startDateBox(), "");
        buttonOf(&again, "OK")->click();
        QVERIFY(store().readGolfer(1, g));
        QCOMPARE(QString::fromStdString(g.WhsStartIndex), QString("      "));
        QCOMPARE(QString::fromStdString(g.WhsStartDate), QString("        "));
    }

    void golferEditorHidesWhsOnOtherMethods() {
        makeRoster(kMethodUsga, 5);
        GolferEditor ed(*ctx);
        QVERIFY(ed.openModeless(GolferAction::Edit, 1));
        QVERIFY(!ed.startIndexBox()->isVisible() && !ed.lowIndexLabel()->isVisible());
    }

    // The list's differential is the score's own, PCC included (worked out here from
    // the score's figures), with its PCC beside it; other methods keep nine columns.
    void scoreListShowsWhsColumns() {
        makeRoster(kMethodWhs);
        QVERIFY(store().readGolfer(1) && store().readScores(1));
        ScoreEntry& newest = store().CurrentScores.at(1);
        newest.Pcc = 2;
        ScorePostingFlow flow(*ctx, nullptr);
        ScoreListWindow list(*ctx, flow, 1);
        list.model().showAll();
        list.openModeless();
        list.refresh();
        QTableWidget* grid = list.grid();
        QCOMPARE(grid->columnCount(), 13);
        QCOMPARE(grid->horizontalHeaderItem(9)->text(), QString("Diff"));
        QCOMPARE(grid->horizontalHeaderItem(10)->text(), QString("PCC"));
        QVERIFY(grid->rowCount() > 0);
        for (int r = 0; r < grid->rowCount(); ++r) {
            const int p = grid->item(r, 0)->text().toInt();
            const ScoreEntry& e = store().CurrentScores.at(p);
            const int want =
                whs::differential(e.AdjustedScore, whs::ratingTenths(e.Rating), e.Slope, e.Pcc)
                    .rounded();
            QCOMPARE(grid->item(r, 9)->text(), QString::fromStdString(WhsTenthsText(want)));
            QCOMPARE(grid->item(r, 10)->text(), p == 1 ? QString("+2") : QString());
            QVERIFY(grid->item(r, 12)->text().isEmpty()); // no nines on this roster
        }
        list.reject();

        cleanup();
        init();
        makeRoster(kMethodUsga, 5);
        QVERIFY(store().readGolfer(1) && store().readScores(1));
        ScorePostingFlow other(*ctx, nullptr);
        ScoreListWindow usga(*ctx, other, 1);
        QCOMPARE(usga.grid()->columnCount(), 9);
    }

    // The explanation's rows and steps are the engine's replay of the golfer; the
    // chart carries the low index and the caps above it.
    void explainWindowFollowsTheReplay() {
        makeRoster(kMethodWhs);
        for (int slot = 1; slot <= 3; ++slot) {
            HandicapRun run(store(), program->courses);
            HandicapRun::WhsExplanation e;
            QVERIFY(run.explainWhs(slot, e));
            const whs::Result& r = e.result;
            QVERIFY(r.hasIndex);
            ExplainWindow w(*ctx, slot);
            QStringList want;
            for (const std::string& s :
                 WhsExplainSteps(r, e.courseHandicap, store().env().DateFormat))
                want << QString::fromStdString(s);
            QCOMPARE(w.steps(), want);
            QCOMPARE(w.scores()->rowCount(), std::min(r.differentials, 20));
            QCOMPARE(w.scores()->columnCount(), 6);
            int used = 0, row = 0;
            for (auto it = r.rounds.rbegin(); it != r.rounds.rend(); ++it) {
                if (!it->considered || !it->hasDifferential) continue;
                QCOMPARE(w.scores()->item(row, 1)->text(),
                         QString::fromStdString(WhsTenthsText(it->differential)));
                if (w.scores()->item(row, 5)->text() == "Used") ++used;
                ++row;
            }
            QCOMPARE(used, r.row.used);
            QVERIFY2(w.heading()->text().contains(
                         QString::fromStdString(WhsIndexText(r.index) + WhsMark(r))),
                     qPrintable(w.heading()->text()));
            QVERIFY(w.note()->isHidden());

            GolferChartView* chart = w.chart();
            QVERIFY(chart);
            QCOMPARE(chart->usedScores()->count(), r.row.used);
            QCOMPARE(float(chart->values()->points().back().y()), r.index / 10.0f);
            QVERIFY(r.low);
            QVERIFY(chart->lowIndexLine() && chart->hardCapLine() && chart->softCapLine());
            QCOMPARE(float(chart->lowIndexLine()->points().front().y()), *r.low / 10.0f);
            QCOMPARE(float(chart->hardCapLine()->points().front().y()), *r.low / 10.0f + 5.0f);
            QCOMPARE(float(chart->softCapLine()->points().front().y()), *r.low / 10.0f + 3.0f);
        }
    }

    // Nines are not combined by hand on this method: the window says why and stores
    // nothing.
    void combineWindowRefusesOnWhs() {
        makeRoster(kMethodWhs);
        QVERIFY(store().readGolfer(1) && store().readScores(1));
        const Bytes before = store().CurrentScores.encode();
        // Reached from the main grid's combine key through the score list: the list
        // must not ask for the window again.
        program->env.EntryMacro = EntryMacros::Combine9;
        NineCombineWindow w(*ctx);
        QVERIFY(!w.run());
        QCOMPARE(texts().size(), 1);
        QVERIFY(texts()[0].startsWith(kWhsNoCombineText));
        QVERIFY(store().CurrentScores.encode() == before);
        QCOMPARE(QString::fromStdString(program->env.EntryMacro),
                 QString::fromStdString(EntryMacros::GolferTable));
    }
};

QTEST_MAIN(WhsWindowsTest)
#include "whs_windows_test.moc"
