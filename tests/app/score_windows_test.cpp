// The golfer and score windows driven through their keys from the main grid,
// offscreen, with the questions answered by a script. What they store is compared
// with the same scores posted through the engine's models on a copy of the roster.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/dates.h"
#include "common/text.h"
#include "handicap/handicap_run.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "scores/entry_macro.h"
#include "scores/golfer_editor.h"
#include "scores/nine_combine_window.h"
#include "scores/score_card_window.h"
#include "scores/score_entry_model.h"
#include "scores/score_entry_window.h"
#include "scores/score_list_window.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "store/records.h"
#include "views/main_grid.h"
#include "widgets/entry_boxes.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

// Runs one step on each modal window as it is shown (a window shown again counts
// again), in order. A window shown with no step left is closed and counted.
class ModalSteps : public QObject {
  public:
    using Step = std::function<void(QWidget*)>;
    ModalSteps() {
        qApp->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, &ModalSteps::poll);
        timer_.start(5);
    }
    ~ModalSteps() override { qApp->removeEventFilter(this); }
    void add(Step s) { steps_.push_back(std::move(s)); }
    bool done() const { return steps_.empty(); }
    int unexpected = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<QDialog*>(o))
            ++shows_[static_cast<QWidget*>(o)];
        return false;
    }

  private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || handled_[w] >= shows_[w]) return;
        handled_[w] = shows_[w];
        if (steps_.empty()) {
            ++unexpected;
            QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->reject(); });
            return;
        }
        Step s = std::move(steps_.front());
        steps_.pop_front();
        s(w);
    }
    std::deque<Step> steps_;
    QHash<QWidget*, int> shows_, handled_;
    QTimer timer_;
};

// A key pressed once the current step has returned (a key that opens a window
// waits for it, and the next step must be able to run meanwhile).
void later(QWidget* w, Qt::Key key, const QString& text = {}) {
    QTimer::singleShot(0, w, [w, key, text] {
        if (text.isEmpty())
            QTest::keyClick(w, key);
        else
            QTest::keyClick(w, text.at(0).toLatin1());
    });
}

// Replaces a line box's text by typing.
void retype(QLineEdit* box, const char* text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// A score file's bytes with the time of day taken off each history's last entry: a
// deletion fills that entry with an empty score dated now, so two runs a second apart
// differ there and nowhere else.
QByteArray scoresWithoutFillerTime(const QString& path) {
    QByteArray all = fileBytes(path);
    const auto size = static_cast<qsizetype>(ScoreHistory::kSize);
    for (qsizetype at = 0; at + size <= all.size(); at += size) {
        Bytes record(all.begin() + at, all.begin() + at + size);
        ScoreHistory h = ScoreHistory::decode(record);
        h.entries.back().ScoreDate = dateOnly(h.entries.back().ScoreDate);
        Bytes again = h.encode();
        std::copy(again.begin(), again.end(), all.begin() + at);
    }
    return all;
}

void copyFolder(const QString& from, const QString& to) {
    QDir src(from);
    QDir().mkpath(to);
    for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (fi.isDir())
            copyFolder(fi.filePath(), to + "/" + fi.fileName());
        else if (!fi.fileName().endsWith(".lock") && !fi.fileName().endsWith("repair.dat"))
            QFile::copy(fi.filePath(), to + "/" + fi.fileName());
    }
}

} // namespace

class ScoreWindowsTest : public QObject, protected AppTestHome {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<ModalSteps> steps;

    RosterStore& store() { return program->store; }
    QString dataFile(const char* ext) { return dir->path() + "/bwdata/DEMO" + ext; }

    // A roster DEMO of three golfers without scores on the demo courses (18 holes,
    // USGA unless method says otherwise), opened as the last roster; the golfers'
    // indexes are set to index.
    void makeRoster(int holes, float index, int method = 1) {
        DemoRosterOptions o;
        o.golfers = 3;
        o.scores = 0;
        o.holes = holes;
        QVERIFY(makeDemoRoster(*program, o).ok);
        QVERIFY(store().openRoster("DEMO"));
        store().CurrentHeader.HandicapMode = static_cast<int16_t>(method);
        store().CurrentHeader.OptionFlags &= ~OptShowScoresBeforeAdd;
        QVERIFY(store().writeHeader());
        for (int slot = 1; slot <= 3; ++slot) {
            GolferRecord g;
            QVERIFY(store().readGolfer(slot, g));
            g.Index = index;
            g.IndexScreen = index == 0 ? "0.0" : "10.0";
            QVERIFY(store().writeGolfer(slot, g));
        }
        store().CurrentSystem.LastRoster = "DEMO";
        store().CurrentSystem.OpenInProgress = 0;
        store().CurrentSystem.MainView = kDefaultViewName;
        QVERIFY(store().SaveSystemRecord());
        QVERIFY(store().closeRoster());
    }

    void openWindow() {
        window = std::make_unique<MainWindow>(*ctx);
        QSignalSpy filled(window.get(), &MainWindow::gridFilled);
        window->show();
        QVERIFY(filled.wait(5000));
        QVERIFY(window->rosterIsOpen());
        steps = std::make_unique<ModalSteps>();
    }

    int rowOfSlot(int slot) {
        for (int r = 1; r <= window->mainGrid().grid.rowCount(); ++r)
            if (window->mainGrid().slotOfRow(r) == slot) return r;
        return 0;
    }
    void gridKey(int slot, char key) {
        window->grid()->setCurrentSheetCell(rowOfSlot(slot), 1);
        QTest::keyClick(window->grid(), key);
    }
    void gridKey(int slot, Qt::Key key) {
        window->grid()->setCurrentSheetCell(rowOfSlot(slot), 1);
        QTest::keyClick(window->grid(), key);
    }

  private slots:
    void init() {
        QVERIFY(startProgram());
    }
    void cleanup() {
        steps.reset();
        window.reset();
        ctx.reset();
        prompter.reset();
        program.reset();
        dir.reset();
    }

    // "+" posts two scores in a row for one golfer ("T" toggles tournament), "*"
    // one for another, the score list edits one and deletes one: the files then
    // hold what the engine's models store for the same steps.
    void postEditAndDeleteFromTheGridMatchTheEngine() {
        makeRoster(18, 0);
        QTemporaryDir refDir;
        copyFolder(dir->path(), refDir.path());
        openWindow();

        steps->add([](QWidget* w) {
            auto* e = static_cast<ScoreEntryWindow*>(w);
            QCOMPARE(e->windowTitle(), QString("Add Score"));
            QVERIFY(e->scoreBox()->hasFocus() || e->focusWidget() == e->scoreBox());
            QTest::keyClicks(e->scoreBox(), "85");
            later(e->scoreBox(), Qt::Key_Plus, "+");
        });
        steps->add([](QWidget* w) {
            auto* e = static_cast<ScoreEntryWindow*>(w);
            QTest::keyClicks(e->scoreBox(), "92T");
            QCOMPARE(e->typeList()->currentData().toInt(), 1);
            later(e->scoreBox(), Qt::Key_Return);
        });
        gridKey(1, '+');
        QVERIFY(steps->done());

        steps->add([](QWidget* w) {
            auto* e = static_cast<ScoreEntryWindow*>(w);
            QCOMPARE(e->focusWidget(), static_cast<QWidget*>(e->courseList()));
            QTest::keyClicks(e->scoreBox(), "88");
            later(e->scoreBox(), Qt::Key_Return);
        });
        gridKey(2, '*');
        QVERIFY(steps->done());

        // Enter on the grid opens the list; Enter there edits the newest score, then
        // Delete removes the second one (Yes to its question), "-" closes the list.
        script.answers = {Answer::Yes};
        QString beforeEdit;
        steps->add([&beforeEdit](QWidget* w) {
            auto* list = static_cast<ScoreListWindow*>(w);
            QCOMPARE(list->grid()->rowCount(), 2);
            beforeEdit = list->grid()->item(0, 6)->text();
            later(list->grid(), Qt::Key_Return);
        });
        steps->add([](QWidget* w) {
            auto* e = static_cast<ScoreEntryWindow*>(w);
            QCOMPARE(e->windowTitle(), QString("Edit Score"));
            retype(e->scoreBox(), "87");
            later(e->scoreBox(), Qt::Key_Return);
        });
        QString edited;
        int rowsAfterDelete = -1;
        // Once the edit window has come and gone and the list has shown the edited row,
        // the list is worked on; waiting for that (not for a fixed time) keeps a slow run
        // from racing the write and refresh that follow the edit. A list that never
        // changes is worked on after a few seconds, and the comparison below fails.
        QTimer listBack;
        QElapsedTimer waited;
        bool actedOnList = false;
        connect(&listBack, &QTimer::timeout, this, [&] {
            if (actedOnList || !steps->done()) return;
            auto* list = qobject_cast<ScoreListWindow*>(QApplication::activeModalWidget());
            if (!list) return;
            if (list->grid()->item(0, 6)->text() == beforeEdit && waited.elapsed() < 5000) return;
            actedOnList = true;
            edited = list->grid()->item(0, 6)->text();
            list->grid()->setCurrentCell(1, 0);
            QTest::keyClick(list->grid(), Qt::Key_Delete);
            rowsAfterDelete = list->grid()->rowCount();
            QTest::keyClick(list->grid(), '-');
        });
        waited.start();
        listBack.start(10);
        gridKey(1, Qt::Key_Return);
        listBack.stop();
        QVERIFY(steps->done());
        QCOMPARE(steps->unexpected, 0);
        QCOMPARE(edited, QString("87T")); // the newest score was the tournament 92
        QCOMPARE(rowsAfterDelete, 1);
        QCOMPARE(script.titles(), std::vector<std::string>{"DELETE SCORE?"});

        // The same through the models, on the copy taken before.
        Program ref(refDir.path().toStdString());
        ScriptedAsker refAsk;
        QVERIFY(ref.start(refAsk, noProgress(), false));
        QVERIFY(ref.courses.OpenCourseFile());
        QVERIFY(ref.store.openRoster("DEMO"));
        RosterStore& st = ref.store;
        ScoreEntryModel form(st);
        form.firstLoad(todayDate());
        auto post = [&](int slot, const std::string& macro, const char* score, bool tournament,
                        bool plus) {
            QVERIFY(st.readGolfer(slot) && st.readScores(slot));
            ref.env.EntryMacro = macro;
            QVERIFY(form.activate(ScoreAction::Add, 1, refAsk).ok);
            form.scoreText = score;
            if (tournament) form.typeKey('T');
            Outcome r = plus ? form.plusKey(refAsk) : form.ok(refAsk);
            QVERIFY2(r.ok, r.message.text.c_str());
            QVERIFY(st.writeGolferAndScores(slot) && st.writeHeader());
        };
        post(1, EntryMacros::AddPlus, "85", false, true);
        post(1, EntryMacros::AddPlus, "92", true, false);
        post(2, EntryMacros::AddStar, "88", false, false);
        QVERIFY(st.readGolfer(1) && st.readScores(1));
        ref.env.EntryMacro = EntryMacros::None;
        QVERIFY(form.activate(ScoreAction::Edit, 1, refAsk).ok);
        form.scoreText = "87";
        QVERIFY(form.ok(refAsk).ok);
        refAsk.answers = {Answer::Yes};
        QVERIFY(form.activate(ScoreAction::Delete, 2, refAsk).ok);
        QVERIFY(st.writeGolferAndScores(1));
        QVERIFY(st.closeRoster());

        window.reset(); // the roster is closed and its header written
        QVERIFY(fileBytes(dataFile(".bwg")) == fileBytes(refDir.path() + "/bwdata/DEMO.bwg"));
        QVERIFY(scoresWithoutFillerTime(dataFile(".bws")) ==
                scoresWithoutFillerTime(refDir.path() + "/bwdata/DEMO.bws"));
        GolferRecord g;
        QVERIFY(store().openRoster("DEMO"));
        QVERIFY(store().readGolfer(1, g) && store().readScores(1));
        QCOMPARE(int(g.TotalScores), 1);
        QCOMPARE(int(store().CurrentScores.at(1).AdjustedScore), 87);
    }

    // Twenty-five scores for each of three golfers typed on the grid: "+" brings
    // score entry back for the next, Enter on the last ends the run. The files then
    // hold, byte for byte, what the engine's models store for the same scores, and a
    // handicap run over both rosters gives the same indexes and marks.
    void twentyFiveScoresEachMatchTheEngine() {
        makeRoster(18, 0);
        QTemporaryDir refDir;
        copyFolder(dir->path(), refDir.path());
        openWindow();
        // Within what a scratch golfer is not asked about.
        auto scoreOf = [](int slot, int i) { return 74 + (slot * 7 + i * 5) % 13; };
        for (int slot = 1; slot <= 3; ++slot) {
            for (int i = 0; i < 25; ++i)
                steps->add([=](QWidget* w) {
                    auto* e = static_cast<ScoreEntryWindow*>(w);
                    QTest::keyClicks(e->scoreBox(), QString::number(scoreOf(slot, i)));
                    if (i < 24)
                        later(e->scoreBox(), Qt::Key_Plus, "+");
                    else
                        later(e->scoreBox(), Qt::Key_Return);
                });
            gridKey(slot, '+');
            QVERIFY(steps->done());
        }
        QCOMPARE(steps->unexpected, 0);
        QVERIFY(script.shown.empty());
        window.reset();

        Program ref(refDir.path().toStdString());
        ScriptedAsker refAsk;
        QVERIFY(ref.start(refAsk, noProgress(), false));
        QVERIFY(ref.courses.OpenCourseFile());
        QVERIFY(ref.store.openRoster("DEMO"));
        RosterStore& st = ref.store;
        ScoreEntryModel form(st);
        form.firstLoad(todayDate());
        for (int slot = 1; slot <= 3; ++slot)
            for (int i = 0; i < 25; ++i) {
                QVERIFY(st.readGolfer(slot) && st.readScores(slot));
                ref.env.EntryMacro = EntryMacros::AddPlus;
                QVERIFY(form.activate(ScoreAction::Add, 1, refAsk).ok);
                form.scoreText = std::to_string(scoreOf(slot, i));
                Outcome r = i < 24 ? form.plusKey(refAsk) : form.ok(refAsk);
                QVERIFY2(r.ok, r.message.text.c_str());
                QVERIFY(st.writeGolferAndScores(slot) && st.writeHeader());
            }
        QVERIFY(st.closeRoster());
        QVERIFY(fileBytes(dataFile(".bwg")) == fileBytes(refDir.path() + "/bwdata/DEMO.bwg"));
        QVERIFY(fileBytes(dataFile(".bws")) == fileBytes(refDir.path() + "/bwdata/DEMO.bws"));

        // The run over both: the same values and used marks, and a value for everyone.
        for (Program* p : {program.get(), &ref}) {
            QVERIFY(p->store.openRoster("DEMO"));
            HandicapRun run(p->store, p->courses);
            const HandicapRunResult r = run.calculateAll(todayDate(), todayDate() - 30);
            QVERIFY(r.ok);
            QCOMPARE(r.calculated, 3);
        }
        for (int slot = 1; slot <= 3; ++slot) {
            GolferRecord a, b;
            QVERIFY(store().readGolfer(slot, a) && st.readGolfer(slot, b));
            QCOMPARE(int(a.TotalScores), 25);
            QCOMPARE(a.IndexScreen, b.IndexScreen);
            QCOMPARE(a.Index, b.Index);
            ScoreHistory sa, sb;
            QVERIFY(store().readScores(slot, sa) && st.readScores(slot, sb));
            QVERIFY(sa.encode() == sb.encode());
        }
    }

    // Hole by hole on an 18-hole roster with a scratch golfer: the USGA table caps
    // each hole at a double bogey, the RCGA table at one over par; "1" then "2"
    // makes a 12; the card's totals become the score.
    void scoreCardAppliesStrokeControl_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("overPar");
        QTest::newRow("USGA") << 1 << 2;
        QTest::newRow("RCGA") << 2 << 1;
    }
    void scoreCardAppliesStrokeControl() {
        QFETCH(int, method);
        QFETCH(int, overPar);
        makeRoster(18, 0, method);
        openWindow();
        int par1 = 0, par2 = 0;
        ScoreEntryWindow* entry = nullptr;
        steps->add([&](QWidget* w) {
            entry = static_cast<ScoreEntryWindow*>(w);
            QVERIFY(entry->scoreCardButton()->isVisible());
            later(entry->scoreBox(), Qt::Key_Period, ".");
        });
        steps->add([&](QWidget* w) {
            auto* card = static_cast<ScoreCardWindow*>(w);
            QCOMPARE(card->windowTitle(), QString("Score Card"));
            QVERIFY(card->card().courseHandicap() < 10);
            par1 = card->card().par(1);
            par2 = card->card().par(2);
            auto typeOn = [card](char key) {
                QTest::keyClick(card->holeBox(card->card().focusHole()), key);
            };
            typeOn('9');
            typeOn('1');
            typeOn('2');
            for (int h = 3; h <= 18; ++h)
                typeOn('4');
            QCOMPARE(card->holeBox(2)->text(), QString("12"));
            QCOMPARE(card->grossTotal()->text(), QString::number(9 + 12 + 16 * 4));
            later(card->holeBox(1), Qt::Key_Return);
            // Back in score entry (still open under the card), Enter saves.
            QTimer::singleShot(100, entry,
                               [&entry] { QTest::keyClick(entry->scoreBox(), Qt::Key_Return); });
        });
        gridKey(1, '+');
        QVERIFY(steps->done());
        QCOMPARE(steps->unexpected, 0);
        QVERIFY(par1 >= 3 && par2 >= 3);
        // Every demo hole is a par 3 or more, so the fours are never capped.
        const int adjusted = std::min(9, par1 + overPar) + std::min(12, par2 + overPar) + 16 * 4;
        ScoreHistory s;
        QVERIFY(store().readScores(1, s));
        QCOMPARE(int(s.at(1).AdjustedScore), adjusted);
        QCOMPARE(int(s.at(1).GrossScore), 85);
        QCOMPARE(int(s.at(1).HoleScores[0]), 9);
        QCOMPARE(int(s.at(1).HoleScores[1]), 12);
    }

    // F9 on the grid: 42 on 35.5/120 and 44 on 36.1/125 become an 86 on 71.6/123
    // marked "C" on the away course.
    void f9CombinesTwoNines() {
        makeRoster(18, 0);
        openWindow();
        steps->add([](QWidget* w) {
            auto* c = static_cast<NineCombineWindow*>(w);
            const auto& one = c->frameBoxes(1);
            const auto& two = c->frameBoxes(2);
            QCOMPARE(one.course->currentIndex(), 0); // the away course
            retype(one.rating, "35.5");
            retype(one.slope, "120");
            retype(one.score, "42");
            retype(two.rating, "36.1");
            retype(two.slope, "125");
            retype(two.score, "44");
            later(two.score, Qt::Key_Return);
        });
        gridKey(1, Qt::Key_F9);
        QVERIFY(steps->done());
        QCOMPARE(steps->unexpected, 0);
        QVERIFY(script.shown.empty());
        ScoreHistory s;
        QVERIFY(store().readScores(1, s));
        const ScoreEntry& e = s.at(1);
        QCOMPARE(int(e.AdjustedScore), 86);
        QCOMPARE(e.Rating, 35.5f + 36.1f);
        QCOMPARE(int(e.Slope), 123);
        QCOMPARE(int(e.ScoreFlags), int(ScoreCombined));
        QCOMPARE(int(e.CourseNumber), 0);
    }

    // Refused saves show their message and write nothing.
    void refusalsLeaveTheFilesUnchanged_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString bad =
            "You have NOT entered a correct Adjusted Gross Score. Score cannot be saved.";
        QTest::newRow("above 250") << ""
                                   << "251"
                                   << "Message" << bad;
        QTest::newRow("20 or less") << ""
                                    << "19"
                                    << "Message" << bad;
        QTest::newRow("unusual, answered No")
            << ""
            << "150"
            << "Is score correct?"
            << "You have entered an Adjusted Gross Score of 150.  Is this correct?";
    }
    // The date box keeps its range: a date before 1980 gives way to the date it held.
    void dateOutsideTheRangeGivesWay() {
        makeRoster(18, 0);
        openWindow();
        steps->add([](QWidget* w) {
            auto* e = static_cast<ScoreEntryWindow*>(w);
            const QString before = e->dateBox()->text();
            retype(e->dateBox(), "12/31/1979");
            QCOMPARE(static_cast<DateBox*>(e->dateBox())->dateValue(),
                     dateBoxValue(fromQt(before)).value_or(0));
            QCOMPARE(e->dateBox()->text(), before);
            later(e->scoreBox(), Qt::Key_Escape);
        });
        gridKey(1, '+');
        QVERIFY(steps->done());
        QCOMPARE(steps->unexpected, 0);
    }

    void refusalsLeaveTheFilesUnchanged() {
        QFETCH(QString, date);
        QFETCH(QString, score);
        QFETCH(QString, title);
        QFETCH(QString, text);
        makeRoster(18, 10.0f); // an index makes the plausibility question apply
        openWindow();
        const QByteArray golfers = fileBytes(dataFile(".bwg"));
        const QByteArray scores = fileBytes(dataFile(".bws"));
        steps->add([&](QWidget* w) {
            auto* e = static_cast<ScoreEntryWindow*>(w);
            if (!date.isEmpty()) retype(e->dateBox(), date.toLatin1().constData());
            QTest::keyClicks(e->scoreBox(), score);
            QTest::keyClick(e->scoreBox(), Qt::Key_Return);
            QVERIFY(e->isVisible()); // refused: the window stays
            later(e->scoreBox(), Qt::Key_Escape);
        });
        gridKey(1, '+');
        QVERIFY(steps->done());
        QCOMPARE(steps->unexpected, 0);
        QCOMPARE(script.shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(script.shown[0].message.title), title);
        QCOMPARE(QString::fromStdString(script.shown[0].message.text), text);
        QCOMPARE(fileBytes(dataFile(".bwg")), golfers);
        QCOMPARE(fileBytes(dataFile(".bws")), scores);
    }

    // The golfer editor on golfer 1 of an open roster, with OK found for clicking.
    std::unique_ptr<GolferEditor> editGolfer(QPushButton*& ok) {
        auto ed = std::make_unique<GolferEditor>(*ctx);
        if (!ed->openModeless(GolferAction::Edit, 1)) return nullptr;
        for (auto* b : ed->findChildren<QPushButton*>())
            if (b->text() == "OK") ok = b;
        return ed;
    }

    // An index typed by hand is stored marked "*" with the handicap worked out again;
    // an index only passed through keeps the stored texts, its stale "*" included.
    void golferEditorTypedIndex_data() {
        QTest::addColumn<QString>("typed"); // empty: focus passes through the box
        QTest::addColumn<QString>("indexScreen");
        QTest::addColumn<float>("index");
        QTest::newRow("passed through") << ""
                                        << "10.0*" << 10.0f;
        QTest::newRow("typed") << "12.3"
                               << "12.3*" << 12.3f;
        QTest::newRow("plus index") << "+1.2"
                                    << "+1.2*" << -1.2f;
        QTest::newRow("cut to tenths") << "12.34"
                                       << "12.3*" << 12.3f;
    }
    void golferEditorTypedIndex() {
        QFETCH(QString, typed);
        QFETCH(QString, indexScreen);
        QFETCH(float, index);
        makeRoster(18, 10.0f);
        QVERIFY(store().openRoster("DEMO"));
        QVERIFY(program->courses.OpenCourseFile());
        GolferRecord before;
        QVERIFY(store().readGolfer(1, before));
        before.IndexScreen = "10.0*";
        QVERIFY(store().writeGolfer(1, before));

        QPushButton* ok = nullptr;
        auto ed = editGolfer(ok);
        QVERIFY(ed && ok);
        QCOMPARE(ed->indexBox()->text(), QString("10.0*"));
        ed->activateWindow();
        ed->indexBox()->setFocus();
        if (!typed.isEmpty()) retype(ed->indexBox(), typed.toLatin1().constData());
        ed->firstNameBox()->setFocus();
        ok->click();
        QVERIFY(script.shown.empty());
        GolferRecord g;
        QVERIFY(store().readGolfer(1, g));
        QCOMPARE(QString::fromStdString(trim(g.IndexScreen)), indexScreen);
        QCOMPARE(g.Index, index);
        if (typed.isEmpty()) {
            QCOMPARE(g.HandicapScreen, before.HandicapScreen);
        } else {
            QVERIFY2(trim(g.HandicapScreen).back() == '*', g.HandicapScreen.c_str());
        }
    }

    // A payment comes off the amount due; a due date typed wrong keeps the stored
    // date, and a blank box clears it.
    void golferEditorDues() {
        makeRoster(18, 0);
        QVERIFY(store().openRoster("DEMO"));
        QVERIFY(program->courses.OpenCourseFile());
        const Date due = dateFromParts(2026, 3, 1);
        GolferRecord g;
        QVERIFY(store().readGolfer(1, g));
        g.DueAmount = 500000; // 50.00
        g.DueDate = due;
        QVERIFY(store().writeGolfer(1, g));

        QPushButton* ok = nullptr;
        auto ed = editGolfer(ok);
        QVERIFY(ed && ok);
        QCOMPARE(ed->amountDueBox()->text(), QString("50.00"));
        retype(ed->paymentBox(), "20");
        retype(ed->dueDateBox(), "13/45/26");
        ok->click();
        QVERIFY(store().readGolfer(1, g));
        QCOMPARE(g.DueAmount, int64_t(300000));
        QCOMPARE(g.DueDate, due);

        ed = editGolfer(ok);
        QVERIFY(ed && ok);
        QCOMPARE(ed->dueDateBox()->text(), QString("03/01/26"));
        retype(ed->dueDateBox(), "");
        ok->click();
        QVERIFY(store().readGolfer(1, g));
        QCOMPARE(g.DueDate, Date(0));
        QVERIFY(script.shown.empty());
    }

    // A new golfer with an ID in use is refused with the next free ID suggested.
    void duplicateIdIsRefused() {
        makeRoster(18, 0);
        openWindow();
        GolferRecord first;
        QVERIFY(store().readGolfer(1, first));
        const QByteArray golfers = fileBytes(dataFile(".bwg"));
        QString suggested;
        steps->add([&](QWidget* w) {
            auto* ed = static_cast<GolferEditor*>(w);
            QCOMPARE(ed->windowTitle(), QString("Golfer Information"));
            suggested = ed->idBox()->text();
            retype(ed->idBox(), QByteArray::number(first.IDNum).constData());
            QTest::keyClicks(ed->firstNameBox(), "Nina");
            QTest::keyClicks(ed->lastNameBox(), "Novak");
            QTest::keyClick(ed->lastNameBox(), Qt::Key_Return);
            QVERIFY(ed->isVisible());
            QCOMPARE(ed->idBox()->text(), suggested);
            later(ed->lastNameBox(), Qt::Key_Escape);
        });
        QTest::keyClick(window->grid(), Qt::Key_Insert);
        QVERIFY(steps->done());
        QCOMPARE(script.titles(), std::vector<std::string>{"Invalid ID Number"});
        QCOMPARE(QString::fromStdString(script.shown[0].message.text),
                 "A golfer with ID number " + QString::number(first.IDNum) +
                     " already exist.  You need to assign a new ID number before this golfer's "
                     "info can be saved. Note: The ID# " +
                     suggested + " is available for use.");
        QCOMPARE(fileBytes(dataFile(".bwg")), golfers);
    }
};

QTEST_MAIN(ScoreWindowsTest)
#include "score_windows_test.moc"
