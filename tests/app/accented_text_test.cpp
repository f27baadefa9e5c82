// Accented texts typed into the editors reach the records as Windows-1252 bytes, come
// back unchanged when a record is opened and saved again, and a character Windows-1252
// lacks is stored as "?" with a notice that says what was stored.
#include "app_test_support.h"
#include "common/dates.h"
#include "courses/course_editor.h"
#include "courses/course_library.h"
#include "courses/tee_editor.h"
#include "program/demo_roster.h"
#include "scores/golfer_editor.h"
#include "shell/roster_options_window.h"
#include "store/records.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace bw;
using namespace bw::app;

namespace {

// Types text key by key, each key carrying its character (QTest::keyClicks sends
// Latin-1 only, and "Ł" is beyond it).
void typeText(QWidget* box, const QString& text) {
    // Each character goes as a press and release carrying its text with Key_unknown, so characters
    // beyond Latin-1 reach the box.
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void retype(QLineEdit* box, const QString& text) {
    // Focus and select-all before Backspace clear the box's old text, so only the typed text
    // remains.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, text);
}

// Windows-1252 bytes written out, so a failure shows which byte went wrong.
const std::string kChateau = "Ch\xE2teau Links";

} // namespace

class AccentedTextTest : public QObject, AppTestHome {
    Q_OBJECT

    RosterStore& store() { return program->store; }
    // The texts of all messages the script recorded, in the order shown, so one comparison checks
    // both count and wording.
    QStringList notices() const {
        QStringList out;
        for (const auto& s : script.shown)
            out << toQt(s.message.text);
        return out;
    }
    // Two golfers with two scores each; shown is cleared so notices from making the roster are not
    // counted.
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

  private slots:
    void init() { QVERIFY(startProgram()); }
    void cleanup() { stopProgram(); }

    void rosterOptionsKeepAndStoreAccents() {
        openDemo();
        // Set as bytes before the window opens, so the window must show it decoded as "Château
        // Links".
        store().CurrentHeader.OrgName = kChateau;
        {
            RosterOptionsWindow w(*ctx);
            QCOMPARE(w.orgNameBox()->text(), QString("Château Links"));
            retype(w.orgAddressBox(0), "Rue de l'Été");
            retype(w.orgPhoneBox(), "Straße 1");
            retype(w.webNameBox(), "Señor Ñandú");
            retype(w.webPhoneBox(), "Łódź 12");
            retype(w.webEmailBox(), "golf@zürich.ch");
            // Grid row 2, column 1 is the field name stored in MiscTextName[0].
            w.fieldNameGrid()->item(2, 1)->setText("Größe");
            w.accept();
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        // Encoding and decoding the header checks what the record holds, not only the in-memory
        // fields.
        const RosterHeader h = RosterHeader::decode(store().CurrentHeader.encode());
        QCOMPARE(trimRight(h.OrgName), kChateau);
        QCOMPARE(trimRight(h.OrgAddress1), std::string("Rue de l'\xC9t\xE9"));
        QCOMPARE(trimRight(h.OrgPhone), std::string("Stra\xDF" "e 1"));
        QCOMPARE(trimRight(h.WebOrgName), std::string("Se\xF1or \xD1" "and\xFA"));
        // "Ł" and "ź" have no Windows-1252 form and become "?"; it is the only field to raise a
        // notice.
        QCOMPARE(trimRight(h.WebOrgPhone), std::string("?\xF3" "d? 12"));
        QCOMPARE(trimRight(h.WebOrgEmail), std::string("golf@z\xFCrich.ch"));
        QCOMPARE(trimRight(h.MiscTextName[0]), std::string("Gr\xF6\xDF" "e"));
        QCOMPARE(notices(), QStringList{"Web Organization Phone has characters without a "
                                        "Windows-1252 form; stored \"?ód? 12\""});

        // Opened again and left alone, OK keeps every byte.
        const Bytes before = store().CurrentHeader.encode();
        script.shown.clear();
        // Opened again with no edits, OK must give the identical encoding and raise no notice.
        RosterOptionsWindow again(*ctx);
        again.accept();
        QVERIFY(store().CurrentHeader.encode() == before);
        QVERIFY(script.shown.empty());
    }

    void courseAndTeeEditorsKeepAndStoreAccents() {
        QVERIFY(program->courses.OpenCourseFile());
        int number = 0;
        // The handler is registered before exec, so it runs once the course editor's modal loop
        // starts; the tee handler is registered before the button opens its editor.
        onModal<CourseEditor>([&](CourseEditor* ed) {
            typeText(ed->field(0), "Château Links");
            typeText(ed->field(1), "Rue de l'Été");
            typeText(ed->field(3), "Zürich");
            typeText(ed->field(7), "Łukasz Muñoz");
            onModal<TeeEditor>([&](TeeEditor* te) {
                te->nameBox()->setEditText("Señal");
                te->abbrevBox()->setText("é");
                te->menRatingBox()->setText("71.2");
                te->menSlopeBox()->setText("128");
                te->ladiesRatingBox()->setText("72.0");
                te->ladiesSlopeBox()->setText("125");
                te->okButton()->click();
                // If OK refused to close the tee editor, it is closed as rejected so the nested
                // modal loop ends and the test goes on.
                if (te->isVisible()) te->done(QDialog::Rejected);
            });
            ed->editTeeButton()->click();
            ed->accept();
            if (ed->isVisible()) ed->done(QDialog::Rejected);
            // The saved number is read after accept, from within the handler, while the editor
            // still exists.
            number = ed->savedNumber();
        });
        {
            CourseEditor adding(*ctx, 0);
            adding.exec();
        }
        QVERIFY(number > 0);
        const CourseRecord& c = program->courses.peekCourse(number);
        QCOMPARE(trimRight(c.CourseName), kChateau);
        QCOMPARE(trimRight(c.Address1), std::string("Rue de l'\xC9t\xE9"));
        QCOMPARE(trimRight(c.City), std::string("Z\xFCrich"));
        // The golf pro field alone held a character without a Windows-1252 form, so it alone
        // raises a notice.
        QCOMPARE(trimRight(c.GolfPro), std::string("?ukasz Mu\xF1oz"));
        QCOMPARE(trimRight(c.teeName(1)), std::string("Se\xF1" "al"));
        // A lowercase accented abbreviation is stored in upper case.
        QCOMPARE(c.teeAbbrev(1), std::string("\xC9"));
        QCOMPARE(notices(), QStringList{"Golf Pro has characters without a Windows-1252 "
                                        "form; stored \"?ukasz Muñoz\""});

        // Opened again, the editors show the accents and OK stores the same bytes.
        const Bytes before = program->courses.peekCourse(number).encode();
        script.shown.clear();
        QString shownName, shownTee;
        onModal<CourseEditor>([&](CourseEditor* ed) {
            shownName = ed->field(0)->text();
            onModal<TeeEditor>([&](TeeEditor* te) {
                shownTee = te->nameBox()->currentText() + "/" + te->abbrevBox()->text();
                te->okButton()->click();
                if (te->isVisible()) te->done(QDialog::Rejected);
            });
            ed->editTeeButton()->click();
            ed->accept();
            if (ed->isVisible()) ed->done(QDialog::Rejected);
        });
        {
            CourseEditor editing(*ctx, number);
            editing.exec();
        }
        QCOMPARE(shownName, QString("Château Links"));
        QCOMPARE(shownTee, QString("Señal/É"));
        const Bytes after = program->courses.peekCourse(number).encode();
        QCOMPARE(after.size(), before.size());
        // Compared byte by byte so a failure names the first position that differs.
        for (size_t i = 0; i < after.size(); ++i)
            QVERIFY2(after[i] == before[i], qPrintable(QString("course byte %1 differs").arg(i)));
        QVERIFY(script.shown.empty());
    }

    void golferEditorWarnsWhatWasStored() {
        openDemo();
        GolferEditor ed(*ctx);
        // Golfer 1 is opened modeless; clicking every button labelled OK saves, and the editor
        // being hidden shows the save was accepted.
        QVERIFY(ed.openModeless(GolferAction::Edit, 1));
        retype(ed.firstNameBox(), "Łukasz");
        retype(ed.lastNameBox(), "Müßeñé");
        for (auto* b : ed.findChildren<QPushButton*>())
            if (b->text() == "OK") b->click();
        QVERIFY(!ed.isVisible());
        GolferRecord g;
        QVERIFY(store().readGolfer(1, g));
        // Only the first name lost a character; the last name keeps every accent as single
        // Windows-1252 bytes.
        QCOMPARE(trimRight(g.FirstName), std::string("?ukasz"));
        QCOMPARE(trimRight(g.LastName), std::string("M\xFC\xDF" "e\xF1\xE9"));
        QCOMPARE(notices(), QStringList{"First Name has characters without a Windows-1252 "
                                        "form; stored \"?ukasz\""});
    }
};

QTEST_MAIN(AccentedTextTest)
#include "accented_text_test.moc"
