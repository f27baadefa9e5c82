/*
 * Edits the roster's options through a RosterOptionsForm built on the store and the course
 * library. The constructor opens the course file when it is not open and loads the form, then
 * builds five tabs from the form's values. On the courses tab the combo boxes write to the form at
 * once through chooseCourse and chooseTee. The other tabs' widgets are read back only in accept,
 * which passes each text through TypedTexts, asks form_.ok() and closes only when it succeeds.
 */
#include "shell/roster_options_window.h"

#include "common/text.h"
#include "courses/course_library.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/entry_boxes.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/typed_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// Topic number used by both the Help button and the F1 shortcut.
constexpr int kHelpContext = 10010;

// The ten roster options, bit 0 first, with the section each is shown in.
struct OptionText {
    // Picks which of the three group boxes in optionsTab holds the check box.
    int section; // 0 Appearance, 1 Operation, 2 Validation
    const char* text;
};
// An entry's index is its bit in form_.options, so reordering the entries would move texts onto
// the wrong options.
constexpr std::array<OptionText, 10> kOptions = {{
    {0, "Use alternating colors on the main list.  "},
    {0, "Highlight scores used for handicaps in color. (On View Scores form)"},
    {0, "Use colors on the scorecard to indicate par, birdie, etc."},
    {0, "Display 9 hole handicaps with an 'N'.  If you are following USGA or RCGA rules this "
        "option should be marked.  USGA requires that 9 hole handicaps be posted with an 'N'."},
    {1, "Last course/tee used is the default for the next score entry.  If this option is not "
        "marked, the Home Course is always the default when entering a new score.  "},
    {1, "When ADDING scores, display all the golfer's scores before showing the add score form.  "
        "(If your computer runs too slow, do NOT mark this option.)"},
    {1, "Notify if handicaps are NOT up-to-date."},
    {2, "Allow any score entry. Don't check to see if score is valid."},
    {2, "Allow scores to be posted with a course rating of 0 on the '(Rating\\Slope) away "
        "course'."},
    {2, "Do NOT allow 9 hole scores to be posted with a 'T'.  If you are following USGA or RCGA "
        "rules this option should be marked.  USGA does not allow 9 hole scores to be posted "
        "with a 'T'."},
}};

// Field names of at most 12 characters.
class FieldNameDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only a line-edit editor gets the length limit; any other editor is returned unchanged.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(static_cast<int>(RosterOptionsForm::kFieldNameWidth));
        return editor;
    }
};

// Trims before converting, so leading and trailing spaces of stored values never reach the
// widgets.
QString q(const std::string& s) {
    return toQt(trim(s));
}

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

RosterOptionsWindow::RosterOptionsWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), form_(ctx.program.store, ctx.program.courses) {
    setWindowTitle("Roster Options");
    setModal(true);
    CourseLibrary& library = ctx_.program.courses;
    // The library must be open before form_.load() and the peekCourse calls made while the tabs
    // are built.
    if (!library.isOpen()) library.OpenCourseFile();
    // Loaded before any tab is built, since every tab reads its starting values from form_.
    form_.load();

    tabs_ = new QTabWidget(this);
    tabs_->addTab(coursesTab(), "Home Course(s)");
    tabs_->addTab(organizationTab(), "Season Start Date / Organization Info ");
    tabs_->addTab(fieldNamesTab(), "Miscellaneous Field Names");
    tabs_->addTab(optionsTab(), " Options ");
    tabs_->addTab(internetTab(), "&& Internet / Website");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setText("&Help");
    connect(buttons, &QDialogButtonBox::accepted, this, &RosterOptionsWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &RosterOptionsWindow::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    // HelpContents is the platform's help key, F1 on most systems, and it reaches help from any
    // tab.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    applyFonts(this, ctx_.program.settings);
    // Wide enough for every tab's caption.
    tabs_->setUsesScrollButtons(false);
}

RosterOptionsForm::CourseChoice& RosterOptionsWindow::choice(int row) {
    // Row 0 is the home course and rows 1 to 5 map to further[row - 1]; row 3, for instance, is
    // further[2]. Rows outside 0 to 5 are not checked.
    return row == 0 ? form_.home : form_.further[static_cast<size_t>(row - 1)];
}

// Refills a row's two tee lists from its course and selects the form's tees.
void RosterOptionsWindow::fillTees(int row) {
    const auto& c = choice(row);
    const CourseRecord& course = ctx_.program.courses.peekCourse(c.course);
    for (int sex = 0; sex < 2; ++sex) {
        QComboBox* list = teeList(row, sex);
        // Clearing and refilling would emit currentIndexChanged, whose handler would store the
        // first tee in the form before the form's own tee was selected.
        QSignalBlocker quiet(list);
        list->clear();
        for (int tee : form_.teeNumbers(c.course))
            list->addItem(q(course.teeName(tee)), tee);
        // Sex 1 looks up the ladies' tee and 0 the men's. A tee not in the list falls back to the
        // first entry, and because signals are blocked the form is not told.
        const int index = list->findData(sex ? c.ladiesTee : c.menTee);
        list->setCurrentIndex(index < 0 ? 0 : index);
    }
}

QWidget* RosterOptionsWindow::coursesTab() {
    auto* tab = new QWidget;
    CourseLibrary& library = ctx_.program.courses;
    // Six rows: the home course and five further course handicaps.
    for (int row = 0; row < 6; ++row) {
        CourseRow& r = rows_[static_cast<size_t>(row)];
        r.course = new QComboBox(tab);
        r.men = new QComboBox(tab);
        r.ladies = new QComboBox(tab);
        // Each entry carries its course number as item data, which the handlers read back.
        for (int number : form_.courseNumbers())
            r.course->addItem(q(library.peekCourse(number).CourseName), number);
        // An unknown course number falls back to the first entry.
        const int index = r.course->findData(choice(row).course);
        r.course->setCurrentIndex(index < 0 ? 0 : index);
        fillTees(row);
        // The handlers are connected after the starting selection, so building the tab does not
        // write to the form. A course change updates the form first, then refills that row's tees
        // from the new course.
        connect(r.course, &QComboBox::currentIndexChanged, this, [this, row](int index) {
            QComboBox* list = rows_[static_cast<size_t>(row)].course;
            // An index of -1 comes from an emptied list and is ignored.
            if (index < 0) return;
            form_.chooseCourse(choice(row), list->itemData(index).toInt());
            fillTees(row);
        });
        for (int sex = 0; sex < 2; ++sex)
            connect(teeList(row, sex), &QComboBox::currentIndexChanged, this,
                    [this, row, sex](int index) {
                        if (index < 0) return;
                        form_.chooseTee(choice(row), sex,
                                        teeList(row, sex)->itemData(index).toInt());
                    });
    }

    auto* primary = new QGroupBox("Primary Course Handicap", tab);
    auto* primaryLayout = new QFormLayout(primary);
    primaryLayout->addRow("Home &Course:", rows_[0].course);
    primaryLayout->addRow("&Men's Tee:", rows_[0].men);
    primaryLayout->addRow("&Ladies' Tee:", rows_[0].ladies);

    auto* further = new QGroupBox("Additional Course Handicaps", tab);
    auto* grid = new QGridLayout(further);
    grid->addWidget(new QLabel("Course"), 0, 1);
    grid->addWidget(new QLabel("Men's Tee"), 0, 2);
    grid->addWidget(new QLabel("Ladies' Tee"), 0, 3);
    for (int row = 1; row < 6; ++row) {
        grid->addWidget(new QLabel(QString("Handicap %1 on").arg(row)), row, 0);
        grid->addWidget(rows_[static_cast<size_t>(row)].course, row, 1);
        grid->addWidget(rows_[static_cast<size_t>(row)].men, row, 2);
        grid->addWidget(rows_[static_cast<size_t>(row)].ladies, row, 3);
    }
    grid->setColumnStretch(1, 1);

    // Mode 2 changes the formula shown below from Index to Factor.
    const bool factor = ctx_.program.store.CurrentHeader.HandicapMode == 2;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(primary);
    layout->addWidget(further);
    layout->addWidget(wrapped(
        "A golfer's Handicap (converted from the his\\her index) can be displayed for up to "
        "five different courses\\tees.  These handicaps can be displayed on any custom list or "
        "custom report.  Note: These values are only valid if you are calculating a USGA or "
        "RCGA Handicap.  The formula for calculating a Handicap is as follows...",
        tab));
    layout->addWidget(new QLabel(QString("Handicap = Golfer's %1  X  (Slope of course / 113)")
                                     .arg(factor ? "Factor" : "Index"),
                                 tab));
    layout->addStretch();
    return tab;
}

QWidget* RosterOptionsWindow::organizationTab() {
    auto* tab = new QWidget;
    seasonStart_ = new DateBox(tab);
    seasonStart_->setObjectName("seasonStart");
    seasonStart_->setDateValue(form_.seasonStart);
    auto* org = new QGroupBox("Organization", tab);
    auto* form = new QFormLayout(org);
    orgName_ = new QLineEdit(q(form_.orgName), org);
    form->addRow("&Name:", orgName_);
    for (size_t i = 0; i < 3; ++i) {
        orgAddress_[i] = new QLineEdit(q(form_.orgAddress[i]), org);
        form->addRow(i == 0 ? "&Address:" : "", orgAddress_[i]);
    }
    orgPhone_ = new QLineEdit(q(form_.orgPhone), org);
    form->addRow("&Phone:", orgPhone_);
    auto* top = new QFormLayout;
    top->addRow("&Season Start Date:", seasonStart_);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(org);
    layout->addStretch();
    return tab;
}

QWidget* RosterOptionsWindow::fieldNamesTab() {
    auto* tab = new QWidget;
    // Twelve fixed rows, each with a type caption and a name.
    fieldNames_ = new QTableWidget(12, 2, tab);
    fieldNames_->setHorizontalHeaderLabels({"Miscellaneous field type", "Field Name"});
    fieldNames_->verticalHeader()->hide();
    fieldNames_->setItemDelegateForColumn(1, new FieldNameDelegate(fieldNames_));
    fieldNames_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    fieldNames_->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < 12; ++row) {
        auto* type = new QTableWidgetItem(RosterOptionsForm::fieldNameRowText(row));
        // The type column can be neither selected nor edited, only the names.
        type->setFlags(Qt::ItemIsEnabled);
        type->setBackground(palette().button());
        fieldNames_->setItem(row, 0, type);
        fieldNames_->setItem(row, 1, new QTableWidgetItem(q(form_.fieldNames[size_t(row)])));
    }
    fieldNames_->resizeColumnToContents(0);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(fieldNames_);
    layout->addWidget(wrapped("Miscellaneous fields let you track any information.  Name each "
                              "field anything you like.  Lists and custom reports can include "
                              "any miscellaneous field.",
                              tab));
    return tab;
}

QWidget* RosterOptionsWindow::optionsTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    const char* sections[] = {"Appearance", "Operation", "Validation"};
    // One vertical layout per section, indexed by OptionText::section.
    std::array<QVBoxLayout*, 3> boxes{};
    for (int s = 0; s < 3; ++s) {
        auto* frame = new QGroupBox(sections[s], tab);
        boxes[size_t(s)] = new QVBoxLayout(frame);
        layout->addWidget(frame);
    }
    for (size_t bit = 0; bit < kOptions.size(); ++bit) {
        options_[bit] = new QCheckBox(tab);
        // A label beside the box lets the long texts wrap.
        auto* row = new QHBoxLayout;
        auto* text = wrapped(kOptions[bit].text, tab);
        text->setBuddy(options_[bit]);
        row->addWidget(options_[bit], 0, Qt::AlignTop);
        row->addWidget(text, 1);
        // Each box starts from the form's bit of the same index.
        options_[bit]->setChecked(form_.options[bit]);
        boxes[size_t(kOptions[bit].section)]->addLayout(row);
    }
    layout->addWidget(wrapped("If you track points and need to enter 0,1,2 etc..as a score, on a "
                              "course with a 0 rating, you should mark the above validation "
                              "options.",
                              tab));
    layout->addStretch();
    return tab;
}

QWidget* RosterOptionsWindow::internetTab() {
    auto* tab = new QWidget;
    internet_ = new QCheckBox(tab);
    internet_->setChecked(form_.internet);
    password_ = new QLineEdit(q(form_.masterPassword), tab);
    password_->setMaxLength(12);
    // Only letters and digits may be typed, up to 12 characters.
    password_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), password_));
    // The password is not shown on screen (the main window's "Show website passwords"
    // is the one place passwords are revealed).
    password_->setEchoMode(QLineEdit::Password);
    webName_ = new QLineEdit(q(form_.webOrgName), tab);
    webPhone_ = new QLineEdit(q(form_.webOrgPhone), tab);
    webEmail_ = new QLineEdit(q(form_.webOrgEmail), tab);

    auto* check = new QHBoxLayout;
    auto* checkText = wrapped("Put roster on web for internet access. Any golfers you mark for "
                              "internet access can view scores and other information online.",
                              tab);
    checkText->setBuddy(internet_);
    check->addWidget(internet_, 0, Qt::AlignTop);
    check->addWidget(checkText, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(check);
    layout->addWidget(new QLabel("Master Password to access ANY internet account", tab));
    layout->addWidget(password_);
    layout->addWidget(wrapped("3 to 12 alphanumeric characters.  If no password is entered then "
                              "only an individual golfer's password can be used to access "
                              "his/her online account.",
                              tab));
    auto* web = new QFormLayout;
    web->addRow("Organization Name:", webName_);
    web->addRow("Organization Phone:", webPhone_);
    web->addRow("Organization Email:", webEmail_);
    layout->addLayout(web);
    layout->addWidget(new QLabel("Info appears on web pages.", tab));
    layout->addWidget(
        new QLabel("Global Unique ID: " + q(ctx_.program.store.CurrentHeader.RosterGuid), tab));
    layout->addStretch();
    return tab;
}

void RosterOptionsWindow::accept() {
    // Each text is taken with a caption naming its field, so typed.notice() can refer to the
    // fields by name.
    TypedTexts typed;
    form_.seasonStart = seasonStart_->dateValue();
    // The organization texts are trimmed; the password and web texts below are stored as returned
    // by take.
    form_.orgName = trim(typed.take(orgName_->text(), "Organization Name"));
    for (size_t i = 0; i < 3; ++i)
        form_.orgAddress[i] = trim(
            typed.take(orgAddress_[i]->text(), QString("Organization Address %1").arg(i + 1)));
    form_.orgPhone = trim(typed.take(orgPhone_->text(), "Organization Phone"));
    for (int row = 0; row < 12; ++row) {
        QTableWidgetItem* item = fieldNames_->item(row, 1);
        // A row that has no name item stores an empty name.
        form_.fieldNames[size_t(row)] =
            item ? typed.take(item->text(), RosterOptionsForm::fieldNameRowText(row))
                 : std::string();
    }
    for (size_t bit = 0; bit < options_.size(); ++bit)
        form_.options[bit] = options_[bit]->isChecked();
    form_.internet = internet_->isChecked();
    form_.masterPassword = typed.take(password_->text(), "Master Password");
    form_.webOrgName = typed.take(webName_->text(), "Web Organization Name");
    form_.webOrgPhone = typed.take(webPhone_->text(), "Web Organization Phone");
    form_.webOrgEmail = typed.take(webEmail_->text(), "Web Organization Email");
    Outcome out = form_.ok();
    // On failure the message is shown and the dialog stays open with everything the user entered.
    if (!out) {
        ctx_.prompter.show(out.message);
        return;
    }
    // The notice is shown only once the form has passed its check, just before closing.
    ctx_.prompter.show(typed.notice());
    QDialog::accept();
}

} // namespace bw::app
