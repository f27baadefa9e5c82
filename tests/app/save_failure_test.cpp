// A window whose save cannot write its files says why (a full disk, the file's name)
// under its own notice, stays open with what the user typed, and saves when OK is
// pressed again once the cause is gone. The write layer's fault hook fails the
// first write step with ENOSPC, as a full disk would.
#include "app_test_support.h"
#include "common/dates.h"
#include "common/files.h"
#include "common/text.h"
#include "courses/course_editor.h"
#include "courses/course_library.h"
#include "program/demo_roster.h"
#include "scores/golfer_editor.h"
#include "store/records.h"
#include "widgets/qt_text.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cerrno>

using namespace bw;
using namespace bw::app;

class SaveFailureTest : public QObject, AppTestHome {
    Q_OBJECT

    RosterStore& store() { return program->store; }
    void openDemo() {
        DemoRosterOptions o;
        o.golfers = 2;
        o.scores = 2;
        o.until = dateFromParts(2024, 6, 1);
        QVERIFY(makeDemoRoster(*program, o).ok);
        QVERIFY(store().openRoster("DEMO"));
        QVERIFY(program->courses.OpenCourseFile());
        script.shown.clear();
    }
    static void retype(QLineEdit* box, const QString& text) {
        box->selectAll();
        box->insert(text);
    }
    // The one notice shown: the window's own text, then the cause.
    void expectNoticeWithCause(const std::string& own, const std::string& file) {
        QCOMPARE(script.shown.size(), size_t(1));
        const std::string text = script.shown[0].message.text;
        QVERIFY2(text.rfind(own, 0) == 0, text.c_str());
        QVERIFY2(text.find("The disk is full (1 MB free needed) to write " + file) !=
                     std::string::npos,
                 text.c_str());
        script.shown.clear();
    }

  private slots:
    void init() { QVERIFY(startProgram()); }
    void cleanup() {
        WriteFaults::clear();
        stopProgram();
    }

    void golferEditorSaysWhyAndKeepsTheTypedName() {
        openDemo();
        GolferRecord before;
        QVERIFY(store().readGolfer(1, before));
        GolferEditor ed(*ctx);
        QVERIFY(ed.openModeless(GolferAction::Edit, 1));
        retype(ed.firstNameBox(), "Zelda");
        QPushButton* ok = nullptr;
        for (auto* b : ed.findChildren<QPushButton*>())
            if (b->text() == "OK") ok = b;
        QVERIFY(ok);

        WriteFaults::failAt(1, ENOSPC);
        ok->click();
        QVERIFY(WriteFaults::fired());
        WriteFaults::clear();
        expectNoticeWithCause("The golfer could not be saved.", "DEMO.bwg");
        QVERIFY(ed.isVisible());
        QCOMPARE(ed.firstNameBox()->text(), QString("Zelda"));
        GolferRecord g;
        QVERIFY(store().readGolfer(1, g));
        QCOMPARE(g.FirstName, before.FirstName);

        ok->click(); // the disk has room again
        QVERIFY(!ed.isVisible());
        QVERIFY(store().readGolfer(1, g));
        QCOMPARE(trimRight(g.FirstName), std::string("Zelda"));
        for (const auto& s : script.shown) // no notice but the empty "texts stored" one
            QVERIFY2(s.message.text.empty(), s.message.text.c_str());
    }

    void courseEditorSaysWhyAndKeepsTheTypedName() {
        openDemo();
        const int count = program->courses.courseCount();
        const auto before = readWholeFile(program->courses.courseFilePath());
        int saved = -1;
        onModal<CourseEditor>([&](CourseEditor* ed) {
            retype(ed->field(0), "Heath Links");
            WriteFaults::failAt(1, ENOSPC);
            ed->accept();
            WriteFaults::clear();
            expectNoticeWithCause(CourseTexts::WriteFailed, "BWcrs.dat");
            QVERIFY(ed->isVisible());
            QCOMPARE(ed->field(0)->text(), QString("Heath Links"));
            QVERIFY(readWholeFile(program->courses.courseFilePath()) == before);
            ed->accept();
            saved = ed->savedNumber();
            if (ed->isVisible()) ed->done(QDialog::Rejected);
        });
        const int number = program->courses.courseCount() > 0 ? 1 : 0;
        CourseEditor editing(*ctx, number);
        editing.exec();
        QCOMPARE(saved, number);
        QCOMPARE(program->courses.courseCount(), count);
        QCOMPARE(trimRight(program->courses.peekCourse(number).CourseName),
                 std::string("Heath Links"));
    }
};

QTEST_MAIN(SaveFailureTest)
#include "save_failure_test.moc"
