// The handicap explanation window over a small calculated demo roster: what it
// shows must be what the roster files hold, and it is reached from the golfer
// editor and the score list.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/dates.h"
#include "common/text.h"
#include "handicap/handicap_run.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "scores/explain_window.h"
#include "scores/golfer_chart_view.h"
#include "scores/golfer_editor.h"
#include "scores/score_list_window.h"
#include "scores/score_posting_flow.h"
#include "shell/app_context.h"
#include "widgets/prompter.h"

#include <QApplication>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

// The caption and heading of the explanation window that a click opens, closed again.
QStringList explainShownBy(QPushButton* button) {
    QStringList seen;
    QTimer::singleShot(0, button, [&seen] {
        if (auto* w = qobject_cast<ExplainWindow*>(QApplication::activeModalWidget())) {
            seen << w->windowTitle() << w->heading()->text();
            w->accept();
        }
    });
    button->click();
    return seen;
}

} // namespace

class ExplainWindowTest : public QObject, protected AppTestHome {
    Q_OBJECT


    RosterStore& store() { return program->store; }
    GolferRecord golfer(int slot) {
        GolferRecord g;
        store().readGolfer(slot, g);
        return g;
    }

  private slots:
    void init() {
        QVERIFY(startProgram());
        DemoRosterOptions o;
        o.golfers = 4;
        o.scores = 25;
        QVERIFY(makeDemoRoster(*program, o).ok);
        QVERIFY(store().openRoster("DEMO"));
        HandicapRun run(store(), program->courses);
        QVERIFY(run.calculateAll(todayDate(), todayDate() - 30).ok);
    }
    void cleanup() {
        ctx.reset();
        prompter.reset();
        program.reset();
        dir.reset();
    }

    // The marks and the index shown are the ones the run stored for each golfer.
    void showsWhatTheRunStored() {
        for (int slot = 1; slot <= 4; ++slot) {
            const GolferRecord g = golfer(slot);
            ScoreHistory scores;
            store().readScores(slot, scores);
            int stored = 0;
            for (int p = 1; p <= g.scoreCount(); ++p)
                if (scores.at(p).ScoreFlags & ScoreUsed) ++stored;

            ExplainWindow w(*ctx, slot);
            QCOMPARE(w.windowTitle(), QString("Explain this handicap"));
            const QString index = QString::fromStdString(trim(g.IndexScreen));
            QVERIFY2(w.heading()->text().contains("Index in the grid: " + index),
                     qPrintable(w.heading()->text()));
            QVERIFY(w.steps().contains("Handicap index: " + index + "."));
            int used = 0;
            for (int r = 0; r < w.scores()->rowCount(); ++r)
                if (w.scores()->item(r, 3)->text() == "Used") ++used;
            QCOMPARE(used, stored);
            QVERIFY(used > 0);
            QVERIFY(w.note()->isHidden());

            // The chart: every score once, the used ones apart, and the value line
            // ending at the last revision date on the stored index.
            GolferChartView* chart = w.chart();
            QVERIFY(chart);
            QCOMPARE(chart->usedScores()->count(), stored);
            QCOMPARE(chart->usedScores()->count() + chart->otherScores()->count(), g.scoreCount());
            QVERIFY(chart->values()->count() > 0);
            const QPointF last = chart->values()->points().back();
            QCOMPARE(qint64(last.x()),
                     GolferChartView::axisTime(store().CurrentHeader.LastRevisionDate));
            QCOMPARE(float(last.y()), g.Index);
        }
    }

    // A score changed since the run: the window explains the new figures and says
    // the grid's value is out of date; an empty slot shows only a short heading.
    void staleValueAndEmptySlot() {
        ScoreHistory scores;
        store().readScores(1, scores);
        for (int p = 1; p <= golfer(1).scoreCount(); ++p)
            scores.at(p).AdjustedScore = static_cast<uint8_t>(scores.at(p).AdjustedScore + 9);
        QVERIFY(store().writeScores(1, scores));
        ExplainWindow stale(*ctx, 1);
        QVERIFY(!stale.note()->isHidden());
        QVERIFY(!stale.steps().contains(
            "Handicap index: " + QString::fromStdString(trim(golfer(1).IndexScreen)) + "."));

        ExplainWindow none(*ctx, 999);
        QCOMPARE(none.heading()->text(), QString("No golfer is chosen."));
        QVERIFY(none.steps().isEmpty());
        QCOMPARE(none.scores()->rowCount(), 0);
        QVERIFY(!none.chart());
    }

    // "Explain Handicap" in the golfer editor (a stored golfer only) and in the score list.
    void reachedFromGolferEditorAndScoreList() {
        const QString name = QString::fromStdString(golfer(2).GolferName(0));
        GolferEditor editor(*ctx);
        QVERIFY(editor.openModeless(GolferAction::Edit, 2));
        QVERIFY(editor.explainButton()->isEnabled());
        const QStringList fromEditor = explainShownBy(editor.explainButton());
        QCOMPARE(fromEditor.value(0), QString("Explain this handicap"));
        QVERIFY(fromEditor.value(1).startsWith(name + "\n"));
        editor.reject();

        const int freeSlot = store().GolferSlotCount() + 1;
        GolferEditor adding(*ctx);
        QVERIFY(adding.openModeless(GolferAction::Add, freeSlot));
        QVERIFY(!adding.explainButton()->isEnabled());

        ScorePostingFlow flow(*ctx, nullptr);
        QVERIFY(flow.readCurrent(2));
        ScoreListWindow list(*ctx, flow, 2);
        list.openModeless();
        const QStringList fromList = explainShownBy(list.explainButton());
        QVERIFY(fromList.value(1).startsWith(name + "\n"));
    }
};

QTEST_MAIN(ExplainWindowTest)
#include "explain_window_test.moc"
