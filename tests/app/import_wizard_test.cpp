// The import wizard driven offscreen through its steps on real files, with the
// questions answered by a script.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/text.h"
#include "program/backup.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "shell/sign_up_import.h"
#include "transfer/import_fields.h"
#include "transfer/import_messages.h"
#include "transfer/import_settings.h"
#include "transfer/import_transfer.h"
#include "transfer/import_wizard.h"
#include "widgets/prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

QString dataFile(const char* name) {
    return QString(BRACKWELL_TEST_DATA) + "/transfer/" + name;
}

QPushButton* button(QWidget* window, const QString& text) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void click(QWidget* window, const QString& text) {
    QPushButton* b = button(window, text);
    QVERIFY2(b, qPrintable(text));
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(text));
    b->click();
}

// The columns of members.csv: ID, last, first, address, city, state, zip, score,
// rating, slope, date.
const std::vector<int> kMembersMapping = {
    FieldId,  FieldLastName, FieldFirstName, FieldHome1, FieldCity,      FieldState,
    FieldZip, FieldScore,    FieldRating,    FieldSlope, FieldScoreDate,
};

} // namespace

class ImportWizardTest : public QObject, protected AppTestHome {
    Q_OBJECT


    RosterStore& store() { return program->store; }
    std::vector<std::string> texts() { return script.texts(); }
    std::string lastText() { return script.shown.empty() ? "" : script.shown.back().message.text; }

    // Roster CLUB with one golfer, ID 101 Ann Lee, without scores.
    void makeClub() {
        QVERIFY(store().CreateRoster("CLUB", 18));
        QVERIFY(store().openRoster("CLUB"));
        GolferRecord g;
        g.RecordNumber = 1;
        g.IDNum = 101;
        g.LastName = "Lee";
        g.FirstName = "Ann";
        g.Sex = 1;
        QVERIFY(store().writeGolfer(1, g));
        QVERIFY(store().writeScores(1, ScoreHistory{}));
        QVERIFY(store().closeRoster());
    }

    // The golfer of an ID in CLUB as the files now hold it.
    GolferRecord golfer(int32_t id) {
        RosterStore club(program->env, program->courses);
        GolferRecord g;
        if (!club.OpenRosterFiles("CLUB")) return g;
        for (int slot = 1; slot <= club.GolferSlotCount(); ++slot) {
            GolferRecord r;
            if (club.readGolfer(slot, r) && r.inUse() && r.IDNum == id) g = r;
        }
        club.CloseRosterFiles();
        return g;
    }
    int golfersInClub() {
        RosterStore club(program->env, program->courses);
        if (!club.OpenRosterFiles("CLUB")) return -1;
        int n = 0;
        for (int slot = 1; slot <= club.GolferSlotCount(); ++slot) {
            GolferRecord r;
            if (club.readGolfer(slot, r) && r.inUse()) ++n;
        }
        club.CloseRosterFiles();
        return n;
    }
    std::string settingsPath(const char* type) { return importSettingsPath(program->env, type); }

  private slots:
    void init() {
        QVERIFY(startProgram());
        makeClub();
    }
    void cleanup() {
        stopProgram();
    }

    // A spreadsheet's CSV (header row, quoted fields holding commas, an accented
    // name in UTF-8) through every step; the mapping is saved, and the same file
    // imported again with nothing changed adds no golfer and no score twice.
    void spreadsheetFileThroughEveryStepThenAgain() {
        {
            ImportWizard w(*ctx, "BW", false);
            w.show();
            QCOMPARE(w.tabs()->tabText(0), QString("1. Import to..."));
            QVERIFY(!button(&w, "< &Back")->isEnabled());
            click(&w, "&Next >"); // no roster yet
            QCOMPARE(lastText(), std::string(kSelectRosterText));
            QCOMPARE(w.step(), int(ImportWizard::RosterStep));
            w.chooseRoster("CLUB");
            click(&w, "&Next >");
            QCOMPARE(w.step(), int(ImportWizard::FileStep));
            click(&w, "&Next >"); // no file yet
            QCOMPARE(lastText(), std::string(kSelectFileText));

            w.chooseFile(dataFile("members.csv"));
            QVERIFY(w.previewBox()->toPlainText().startsWith("Member ID,Last Name"));
            w.startRowBox()->setCurrentIndex(1); // row 2: the header is skipped
            QVERIFY(w.previewBox()->toPlainText().startsWith("101,Lee,Ann"));
            click(&w, "&Next >");
            QCOMPARE(w.step(), int(ImportWizard::FormatStep));
            // No delimiter chosen yet: each line is one cell.
            QCOMPARE(w.table().columnCount(), 1);
            w.delimiterGroup()->button(DelimComma)->click();
            QCOMPARE(w.table().columnCount(), 13); // quotes not yet understood
            w.qualifierBox()->setCurrentIndex(w.qualifierBox()->findText("''"));
            QCOMPARE(w.table().columnCount(), 11);
            QCOMPARE(w.table().rowCount(), 3);
            QCOMPARE(std::string(w.table().cell(0, 3)), std::string("12 Oak St, Apt 4"));
            QCOMPARE(std::string(w.table().cell(1, 1)), utf8ToCp1252("Muñoz"));
            QCOMPARE(std::string(w.table().cell(2, 1)), std::string("O'Neil, Jr."));

            click(&w, "&Next >");
            QCOMPARE(w.step(), int(ImportWizard::FieldsStep));
            QVERIFY(!button(&w, "&Next >")->isEnabled());
            QVERIFY(w.mappingWarning()->isVisible()); // nothing mapped yet
            QCOMPARE(w.fieldList(0)->currentText(), QString("(None)"));
            for (size_t c = 0; c < kMembersMapping.size(); ++c)
                w.setColumnField(static_cast<int>(c), kMembersMapping[c]);
            QVERIFY(!w.mappingWarning()->isVisible());
            click(&w, "&Finish");
            QCOMPARE(lastText(), std::string(kTransferCompleteText));
            QVERIFY(w.resultsBox()->isVisible());
            QVERIFY(!w.tabs()->isVisible());
            QVERIFY(w.resultsBox()->toPlainText().startsWith(
                "1 records updated\n2 golfers added\n3 records transfered\n"));
            click(&w, "Close");
            QCOMPARE(w.result(), ImportWizard::Result::Finish);
        }
        QCOMPARE(golfersInClub(), 3);
        GolferRecord munoz = golfer(102);
        QCOMPARE(trim(munoz.LastName), utf8ToCp1252("Muñoz"));
        QCOMPARE(trim(munoz.FirstName), utf8ToCp1252("José"));
        QCOMPARE(trim(munoz.HomeAddress[2]), std::string("Shelbyville, IL 62565"));
        GolferRecord oneil = golfer(103);
        QCOMPARE(trim(oneil.LastName), std::string("O'Neil, Jr."));
        QCOMPARE(trim(oneil.HomeAddress[0]), std::string("1 Main St, Suite 2"));
        for (int32_t id : {101, 102, 103})
            QCOMPARE(golfer(id).TotalScores, int16_t(1));

        // The choices were saved for the type.
        auto saved = readImportSettings(settingsPath("BW"));
        QVERIFY(saved);
        QCOMPARE(saved->destination, std::string("CLUB"));
        QCOMPARE(saved->startRow, 2);
        QCOMPARE(saved->delimiter, int(DelimComma));
        QCOMPARE(saved->qualifier, std::string("''"));
        QCOMPARE(saved->fields.size(), kMembersMapping.size());
        QCOMPARE(saved->fields[1], std::string("Last name"));

        // Again, only Next and Finish.
        script.shown.clear();
        {
            ImportWizard w(*ctx, "BW", false);
            w.show();
            QCOMPARE(w.destinationBox()->text(), QString("CLUB"));
            click(&w, "&Next >");
            QCOMPARE(w.fileBox()->text(), dataFile("members.csv"));
            click(&w, "&Next >");
            QCOMPARE(w.table().columnCount(), 11);
            click(&w, "&Next >");
            for (size_t c = 0; c < kMembersMapping.size(); ++c)
                QCOMPARE(w.columnField(static_cast<int>(c)), kMembersMapping[c]);
            QVERIFY(w.skipRepeatsBox()->isChecked());
            click(&w, "&Finish");
            QVERIFY(w.resultsBox()->toPlainText().startsWith(
                "3 records updated\n0 golfers added\n3 records transfered\n"
                "3 scores already in the history skipped\n"));
        }
        QCOMPARE(golfersInClub(), 3);
        for (int32_t id : {101, 102, 103})
            QCOMPARE(golfer(id).TotalScores, int16_t(1));
    }

    // A tab-delimited file: the grid follows the delimiter as it is changed, and
    // combined "Last, First" names are split; without a qualifier quotes stay.
    void tabDelimitedFile() {
        ImportWizard w(*ctx, "TABS", false);
        w.show();
        w.chooseRoster("CLUB");
        click(&w, "&Next >");
        w.chooseFile(dataFile("members_tab.txt"));
        click(&w, "&Next >");
        w.qualifierBox()->setCurrentIndex(w.qualifierBox()->findText("(None)"));
        w.delimiterGroup()->button(DelimComma)->click();
        QCOMPARE(w.table().columnCount(), 2);
        w.delimiterGroup()->button(DelimTab)->click();
        QCOMPARE(w.table().columnCount(), 4);
        QCOMPARE(w.table().rowCount(), 3);
        click(&w, "&Next >");
        w.setColumnField(0, FieldId);
        w.setColumnField(1, FieldLastCommaFirst);
        w.setColumnField(2, FieldIndex);
        w.setColumnField(3, FieldSex);
        click(&w, "&Finish");
        QVERIFY(w.resultsBox()->toPlainText().startsWith("0 records updated\n3 golfers added\n"));

        GolferRecord park = golfer(201);
        QCOMPARE(trim(park.LastName), std::string("Park"));
        QCOMPARE(trim(park.FirstName), std::string("Min"));
        QCOMPARE(park.Sex, uint8_t(1));
        QCOMPARE(trim(park.IndexScreen), std::string("12.4"));
        QCOMPARE(trim(golfer(203).FirstName), std::string("\"Rocky\""));
        QCOMPARE(golfer(202).Sex, uint8_t(0));
        auto saved = readImportSettings(settingsPath("TABS"));
        QVERIFY(saved);
        QCOMPARE(saved->delimiter, int(DelimTab));
        QCOMPARE(saved->qualifier, std::string("(None)"));
    }

    // A saved mapping whose name columns lie beyond the file's columns: the step
    // warns, Finish is refused with nothing written, and the saved columns stay.
    void fileWithTooFewColumnsForTheMapping() {
        ImportSettings s;
        s.destination = "CLUB";
        s.filePath = dataFile("three_columns.csv").toStdString();
        s.delimiter = DelimComma;
        s.qualifier = "''";
        s.fields = {"(None)", "(None)", "*Score", "Last name", "First name"};
        QVERIFY(writeImportSettings(settingsPath("SHORT"), s));

        ImportWizard w(*ctx, "SHORT", false);
        w.show();
        click(&w, "&Next >");
        click(&w, "&Next >");
        QCOMPARE(w.table().columnCount(), 3);
        click(&w, "&Next >");
        QCOMPARE(w.columnField(2), int(FieldScore));
        QVERIFY(w.mappingWarning()->isVisible());
        click(&w, "&Finish");
        QCOMPARE(script.shown.back().message.title, std::string("Cannot import"));
        QCOMPARE(lastText(), std::string(kNeedNamesText));
        QVERIFY(!w.resultsBox()->isVisible());
        QCOMPARE(w.step(), int(ImportWizard::FieldsStep));
        QCOMPARE(golfersInClub(), 1);
        QCOMPARE(golfer(101).TotalScores, int16_t(0));
        auto saved = readImportSettings(settingsPath("SHORT"));
        QVERIFY(saved);
        QCOMPARE(saved->fields, s.fields);

        // Mapping the names onto the file's own columns lets it through.
        w.setColumnField(0, FieldLastName);
        w.setColumnField(1, FieldFirstName);
        QVERIFY(!w.mappingWarning()->isVisible());
        click(&w, "&Finish");
        QVERIFY(w.resultsBox()->toPlainText().startsWith("1 records updated\n1 golfers added\n"));
    }

    // The sign-up mode: the file and format steps are hidden and Next goes straight
    // to the fields with the saved file read; Back returns to the roster.
    void signUpMode() {
        ImportSettings s;
        s.destination = "CLUB";
        s.filePath = dataFile("signup.csv").toStdString();
        s.startRow = 2;
        s.delimiter = DelimComma;
        s.qualifier = "''";
        s.fields = {"Last name", "First name", "*Score", "*Rating", "*Slope", "*Date of Score"};
        QVERIFY(writeImportSettings(settingsPath("SIGNUP"), s));

        ImportWizard w(*ctx, "SIGNUP", true);
        w.show();
        QCOMPARE(w.tabs()->tabText(0), QString("3. Import to..."));
        QVERIFY(!w.tabs()->isTabVisible(ImportWizard::FileStep));
        QVERIFY(!w.tabs()->isTabVisible(ImportWizard::FormatStep));
        click(&w, "&Next >");
        QCOMPARE(w.step(), int(ImportWizard::FieldsStep));
        QCOMPARE(w.table().rowCount(), 4);
        click(&w, "< &Back");
        QCOMPARE(w.step(), int(ImportWizard::RosterStep));
        click(&w, "&Next >");
        QCOMPARE(w.fieldList(2)->currentText(), QString("*Score"));
        click(&w, "&Finish");
        // Lee Ann is matched by name (case ignored); Moss, O'Neil are added; Smith
        // has no first name and is listed, not written.
        const QString results = w.resultsBox()->toPlainText();
        QVERIFY2(results.startsWith("1 records updated\n2 golfers added\n"), qPrintable(results));
        QVERIFY(results.contains("Cannot import record #4"));
        QCOMPARE(golfer(101).TotalScores, int16_t(1));
        QCOMPARE(golfersInClub(), 3);
    }

    // "ImportSheet:<type>" hands the type to the wizard in its sign-up mode and
    // returns once the wizard is closed.
    void signUpStartUpOpensTheWizard() {
        QString caption;
        onModal<ImportWizard>([&caption](ImportWizard* w) {
            caption = w->tabs()->tabText(0) + " " + w->destinationBox()->text();
            click(w, "Cancel"); // on the roster step: no question
        });
        ImportSettings s;
        s.destination = "CLUB";
        QVERIFY(writeImportSettings(settingsPath("SIGNUP"), s));
        runSignUpImport(*ctx, nullptr, "SIGNUP");
        QCOMPARE(caption, QString("3. Import to... CLUB"));
        QVERIFY(script.shown.empty());
    }

    // "ImportSheet:<type>" shows the wizard alone: no main window opens the last
    // roster beside the one the import writes. Its end is no shut-down: no backup,
    // the repair markers stay for the next start, and the folder's lock is free.
    void signUpImportShowsOnlyTheWizardAndEndsWithoutShutDown() {
        DemoRosterOptions o;
        o.golfers = 3;
        o.scores = 2;
        QVERIFY(makeDemoRoster(*program, o).ok);
        program->store.closeRoster();
        QTemporaryDir backups;
        writeBackupSettings(*program, {true, backups.path().toStdString() + "/"});
        ImportSettings s;
        s.destination = "DEMO";
        QVERIFY(writeImportSettings(importSettingsPath(program->env, "SIGNUP"), s));
        QVERIFY(program->lock().tryAcquire());

        QStringList shown;
        bool rosterOpen = true;
        onModal<ImportWizard>([&](ImportWizard* w) {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() || qobject_cast<MainWindow*>(t))
                    shown << t->metaObject()->className();
            rosterOpen = program->store.isOpen();
            w->cancelWizard(); // on the roster step: no question
        });
        runSignUpImportProgram(*ctx, "SIGNUP");
        QCOMPARE(shown, QStringList{"bw::app::ImportWizard"});
        QVERIFY(!rosterOpen);
        QVERIFY(QDir(backups.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(launcher.started.isEmpty());
        QVERIFY(QFile::exists(QString::fromStdString(program->env.AppFolder) + "BWrepair.dat"));
        QVERIFY(QFile::exists(QString::fromStdString(program->env.DataFolder) + "BWrepair.dat"));
        AppLock other(program->env.AppFolder);
        QVERIFY(other.tryAcquire());
    }

    // An import type that would name a file outside the settings folder is refused
    // before any window opens.
    void signUpTypeMustNameASettingsFile() {
        runSignUpImport(*ctx, nullptr, "../../etc/passwd");
        QCOMPARE(script.shown.size(), size_t(1));
        QVERIFY(QString::fromStdString(lastText()).contains("cannot be used"));
    }

    // Cancel asks first on the file steps; Yes ends the wizard with nothing written.
    void cancelAsksAndWritesNothing() {
        ImportWizard w(*ctx, "BW", false);
        w.show();
        w.chooseRoster("CLUB");
        click(&w, "&Next >");
        w.chooseFile(dataFile("members.csv"));
        script.answers = {Answer::No};
        click(&w, "Cancel");
        QCOMPARE(script.shown.back().message.title, std::string(kCancelQuestionTitle));
        QVERIFY(w.isVisible());
        script.answers = {Answer::Yes};
        click(&w, "Cancel");
        QCOMPARE(w.result(), ImportWizard::Result::Cancel);
        QVERIFY(!w.isVisible());
        QVERIFY(!readImportSettings(settingsPath("BW")));
        QCOMPARE(golfersInClub(), 1);
    }
};

QTEST_MAIN(ImportWizardTest)
#include "import_wizard_test.moc"
