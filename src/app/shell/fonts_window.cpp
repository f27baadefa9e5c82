/*
 * Shows and edits two font face names kept in the global settings under the "*" section, one for
 * views and one for labels. Each name sits in a framed label drawn in that face; a click on the
 * label or its "..." button opens the font chooser, and store writes the chosen family to the
 * settings at once and redraws the label, so OK only closes the window. Only the family is ever
 * kept, never size or style.
 */
#include "shell/fonts_window.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// Setting keys under the "*" section of the global settings; the getters read the labels, not
// these keys.
constexpr const char* kViewFontKey = "fontsheet";
constexpr const char* kLabelFontKey = "fontlabel";

} // namespace

FontsWindow::FontsWindow(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle("Font Setup");
    setModal(true);

    // Each label acts as a button: the dialog filters its events and opens the chooser on a mouse
    // release.
    auto makeFontLabel = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setFrameShape(QFrame::StyledPanel);
        label->setMinimumWidth(200);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        return label;
    };
    viewFont_ = makeFontLabel("viewFont");
    labelFont_ = makeFontLabel("labelFont");
    auto* viewButton = new QPushButton("...", this);
    auto* labelButton = new QPushButton("...", this);
    viewButton->setObjectName("chooseViewFont");
    labelButton->setObjectName("chooseLabelFont");
    for (QPushButton* b : {viewButton, labelButton}) {
        // Without auto-default a focused "..." button does not take Enter, so Enter reaches OK
        // instead of reopening the chooser.
        b->setAutoDefault(false);
        // Just wide enough for "..." plus 24 pixels of padding.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance("...") + 24);
    }
    connect(viewButton, &QPushButton::clicked, this, &FontsWindow::chooseViewFont);
    connect(labelButton, &QPushButton::clicked, this, &FontsWindow::chooseLabelFont);

    auto* fonts = new QGridLayout;
    fonts->addWidget(new QLabel("View Font", this), 0, 0);
    fonts->addWidget(viewFont_, 0, 1);
    fonts->addWidget(viewButton, 0, 2);
    fonts->addWidget(new QLabel("Label Font", this), 1, 0);
    fonts->addWidget(labelFont_, 1, 1);
    fonts->addWidget(labelButton, 1, 2);

    auto* note1 = new QLabel("The recommended font is MS Sans Serif or Tahoma.  Only font styles "
                             "can be changed, not font sizes.",
                             this);
    auto* note2 = new QLabel("Most 'Views' can be printed.  The 'View' font is the font the list "
                             "will be viewed and printed in.",
                             this);
    note1->setWordWrap(true);
    note2->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &FontsWindow::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fonts);
    layout->addWidget(note1);
    layout->addWidget(note2);
    layout->addWidget(buttons);
    // Width fixed at 420, height taken from the layout's hint.
    resize(420, sizeHint().height());

    // Fonts are applied first because showFont builds each label's font from the dialog's own font
    // with only the face replaced.
    applyFonts(this, ctx_.program.settings);
    XMLClass& global = *ctx_.program.settings.GlobalSettings;
    showFont(viewFont_, toQt(global.data("*", kViewFontKey)));
    showFont(labelFont_, toQt(global.data("*", kLabelFontKey)));
}

QString FontsWindow::viewFontName() const {
    return viewFont_->text();
}

QString FontsWindow::labelFontName() const {
    return labelFont_->text();
}

// An empty name clears the text but leaves the label's font as it was.
void FontsWindow::showFont(QLabel* label, const QString& name) {
    label->setText(name);
    if (!name.isEmpty()) label->setFont(withFontName(font(), fromQt(name)));
}

// The name is trimmed before storing and showing, so " Tahoma " is kept as "Tahoma".
void FontsWindow::store(QLabel* label, const char* key, const QString& name) {
    ctx_.program.settings.GlobalSettings->setData("*", key, fromQt(name.trimmed()));
    showFont(label, name.trimmed());
}

void FontsWindow::setViewFont(const QString& name) {
    store(viewFont_, kViewFontKey, name);
}

void FontsWindow::setLabelFont(const QString& name) {
    store(labelFont_, kLabelFontKey, name);
}

void FontsWindow::choose(QLabel* label, const char* key) {
    // The dialog opens on the stored face at size 8, plain; only the face is kept.
    QFont initial = label->font();
    // With no stored name the chooser starts on the label's current family.
    if (!label->text().isEmpty()) initial.setFamily(label->text());
    initial.setPointSize(8);
    initial.setBold(false);
    initial.setItalic(false);
    // No value back means the chooser was cancelled.
    auto chosen = ctx_.prompter.chooseFont(initial, windowTitle());
    if (!chosen) return; // cancelled: everything stays as it was
    store(label, key, chosen->family());
}

void FontsWindow::chooseViewFont() {
    choose(viewFont_, kViewFontKey);
}

void FontsWindow::chooseLabelFont() {
    choose(labelFont_, kLabelFontKey);
}

bool FontsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on to the dialog's own filter, so the release still reaches the label.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == viewFont_) chooseViewFont();
        if (watched == labelFont_) chooseLabelFont();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace bw::app
