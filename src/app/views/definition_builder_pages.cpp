// The option pages of the builders: the view's frozen columns, the report's title
// lines and header items, and its fonts and lines.
#include "views/definition_builder_window.h"

#include "common/text.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/sheet_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace bw::app {
namespace {

// The three fonts of a report layout: name, size and style (bit 0 bold, bit 1 italic).
struct FontFields {
    // Pointers into one GridClass, valid only while that definition lives.
    std::string* name;
    int16_t* size;
    int16_t* style;
};

// 0 selects the title font, 1 the column header font, and any other value the body font.
FontFields fontFields(bw::GridClass& d, int which) {
    switch (which) {
    case 0:
        return {&d.ReportTitleFont, &d.ReportTitleFontSize, &d.ReportTitleFontStyle};
    case 1:
        return {&d.ReportColumnHeaderFont, &d.ReportColumnHeaderFontSize,
                &d.ReportColumnHeaderFontStyle};
    default:
        return {&d.ReportBodyFont, &d.ReportBodyFontSize, &d.ReportBodyFontStyle};
    }
}

// Reads the same bits as FontFields.style: 1 gives "Bold ", 2 "Italic" and 3 "Bold Italic".
QString styleName(int style) {
    bool bold = style & 1, italic = style & 2;
    if (bold && italic) return "Bold Italic";
    if (bold) return "Bold ";
    if (italic) return "Italic";
    return "Regular";
}

} // namespace

QWidget* DefinitionBuilderWindow::makeViewOptionsPage() {
    auto* page = new QWidget(this);
    frozen_ = new QSpinBox(page);
    frozen_->setObjectName("frozen");
    // The frozen-column count is limited to 0 through 4. showOptions and takeOptions move it to
    // and from builder_.frozen.
    frozen_->setRange(0, 4);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Freeze the first", page));
    row->addWidget(frozen_);
    auto* text = new QLabel(
        "columns on the screen.  These columns will not move if the list is scrolled left and "
        "right.",
        page);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

QWidget* DefinitionBuilderWindow::makeReportHeaderPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    // titles_, headerItems_ and the item captions are indexed from 1, matching ReportTitle and
    // ReportHeaderItem. Index 0 is unused, and the empty caption only keeps the indices aligned.
    for (int line = 1; line <= 3; ++line) {
        titles_[line] = new QComboBox(page);
        titles_[line]->setObjectName(QString("title%1").arg(line));
        titles_[line]->setEditable(true);
        titles_[line]->addItems(headerChoices_);
        titles_[line]->setToolTip("Type in text or select item from the drop down list.");
        form->addRow(QString("Report Header %1").arg(line), titles_[line]);
    }
    const char* items[] = {"", "Page Number", "Report Date", "Report Number"};
    auto* checks = new QHBoxLayout;
    for (int k = 1; k <= 3; ++k) {
        headerItems_[k] = new QCheckBox(items[k], page);
        checks->addWidget(headerItems_[k]);
    }
    reportNumber_ = new QLineEdit(page);
    // The report number takes at most three characters.
    reportNumber_->setMaxLength(3);
    reportNumber_->setMaximumWidth(60);
    checks->addWidget(reportNumber_);
    checks->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Type in text or select item from the drop down list.", page));
    layout->addLayout(form);
    layout->addLayout(checks);
    layout->addStretch();
    return page;
}

QWidget* DefinitionBuilderWindow::makeReportStylesPage() {
    auto* page = new QWidget(this);
    auto* fonts = new QGridLayout;
    const char* captions[] = {"Report Header", "Column Headers", "Report Body"};
    for (int f = 0; f < 3; ++f) {
        fontSamples_[f] = new QLabel(page);
        fontSamples_[f]->setFrameShape(QFrame::Box);
        fontSamples_[f]->setMinimumWidth(220);
        fontSamples_[f]->installEventFilter(this);
        auto* pick = new QPushButton("...", page);
        pick->setMaximumWidth(40);
        // Each "..." button passes its row index to chooseFont, and that index picks the same font
        // through fontFields.
        connect(pick, &QPushButton::clicked, this, [this, f] { chooseFont(f); });
        fonts->addWidget(new QLabel(captions[f], page), f, 0);
        fonts->addWidget(fontSamples_[f], f, 1);
        fonts->addWidget(pick, f, 2);
    }

    hGrid_ = new QCheckBox("Display Horizontal Grid Lines", page);
    hGrid_->setObjectName("hGrid");
    separator_ = new QCheckBox(
        "Horizontal separator line between each row. (Makes reports easier to read)", page);
    separator_->setObjectName("separator");
    separatorPanel_ = new QWidget(page);
    separatorEvery_ = new QSpinBox(separatorPanel_);
    // The separator repeats every 1 to 12 rows. Its three colour entries are stored as 1 to 3 by
    // takeOptions.
    separatorEvery_->setRange(1, 12);
    separatorColour_ = new QComboBox(separatorPanel_);
    separatorColour_->addItems({"Light gray line", "Gray line", "Black line"});
    auto* sepRow = new QHBoxLayout(separatorPanel_);
    sepRow->addWidget(new QLabel("Line between every", separatorPanel_));
    sepRow->addWidget(separatorEvery_);
    sepRow->addWidget(new QLabel("row(s).", separatorPanel_));
    sepRow->addWidget(separatorColour_);
    sepRow->addStretch();
    vGrid_ = new QCheckBox("Display Vertical Grid Lines", page);
    // Horizontal grid lines take the separator's place.
    connect(hGrid_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) separator_->setChecked(false);
        separator_->setVisible(!on);
        separatorPanel_->setVisible(!on && separator_->isChecked());
    });
    // The separator panel shows only while the separator is on and horizontal grid lines are off.
    connect(separator_, &QCheckBox::toggled, this,
            [this](bool on) { separatorPanel_->setVisible(on && !hGrid_->isChecked()); });

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fonts);
    layout->addWidget(hGrid_);
    layout->addWidget(separator_);
    layout->addWidget(separatorPanel_);
    layout->addWidget(vGrid_);
    layout->addStretch();
    return page;
}

void DefinitionBuilderWindow::showOptions() {
    bw::GridClass& d = builder_.definition;
    if (!builder_.isReport()) {
        frozen_->setValue(builder_.frozen);
        return;
    }
    // The stored golfers per row is clamped to 1 through 3 and then made 0-based. A stored 0
    // selects the first entry and 5 the last.
    perRow_->setCurrentIndex(std::clamp<int>(d.ReportGolferPerRow, 1, 3) - 1);
    for (int line = 1; line <= 3; ++line)
        titles_[line]->setCurrentText(
            toQtUtf8(cp1252ToUtf8(d.ReportTitle[static_cast<size_t>(line)])));
    for (int k = 1; k <= 3; ++k)
        headerItems_[k]->setChecked(d.ReportHeaderItem[static_cast<size_t>(k)]);
    reportNumber_->setText(toQtUtf8(cp1252ToUtf8(d.reportnum)));
    separator_->setChecked(builder_.separatorOn);
    separatorEvery_->setValue(builder_.separatorEvery);
    separatorColour_->setCurrentIndex(std::clamp<int>(d.ReportSeparatorLineColor, 1, 3) - 1);
    hGrid_->setChecked(d.ReportShowHGrid);
    // Visibility is set directly because setChecked emits toggled only when the state changes, so
    // the handlers above would not run if a box already held the loaded value.
    separator_->setVisible(!d.ReportShowHGrid);
    separatorPanel_->setVisible(!d.ReportShowHGrid && builder_.separatorOn);
    vGrid_->setChecked(d.ReportShowVGrid);
    showFonts();
}

void DefinitionBuilderWindow::takeOptions() {
    bw::GridClass& d = builder_.definition;
    if (!builder_.isReport()) {
        builder_.frozen = frozen_->value();
        return;
    }
    // The inverse of showOptions: the index plus 1 is stored, and texts are converted back to
    // cp1252 through definitionText.
    d.ReportGolferPerRow = static_cast<int16_t>(perRow_->currentIndex() + 1);
    for (int line = 1; line <= 3; ++line)
        d.ReportTitle[static_cast<size_t>(line)] =
            bw::definitionText(utf8ToCp1252(fromQtUtf8(titles_[line]->currentText())));
    for (int k = 1; k <= 3; ++k)
        d.ReportHeaderItem[static_cast<size_t>(k)] = headerItems_[k]->isChecked();
    d.reportnum = bw::definitionText(utf8ToCp1252(fromQtUtf8(reportNumber_->text())));
    builder_.separatorOn = separator_->isChecked();
    builder_.separatorEvery = separatorEvery_->value();
    d.ReportSeparatorLineColor = separatorColour_->currentIndex() + 1;
    d.ReportShowHGrid = hGrid_->isChecked();
    d.ReportShowVGrid = vGrid_->isChecked();
}

void DefinitionBuilderWindow::showFonts() {
    for (int f = 0; f < 3; ++f) {
        FontFields ff = fontFields(builder_.definition, f);
        QString name = toQtUtf8(cp1252ToUtf8(*ff.name));
        // Shown as name, size and style on two lines, for example "Arial - 10" over "Regular", in
        // that same font.
        fontSamples_[f]->setText(name + " - " + QString::number(*ff.size) + "\n" +
                                 styleName(*ff.style));
        fontSamples_[f]->setFont(qtFont(bw::FontSpec{*ff.name, static_cast<double>(*ff.size),
                                                     (*ff.style & 1) != 0, (*ff.style & 2) != 0}));
    }
}

void DefinitionBuilderWindow::chooseFont(int which) {
    FontFields ff = fontFields(builder_.definition, which);
    QFont initial = qtFont(bw::FontSpec{*ff.name, static_cast<double>(*ff.size),
                                        (*ff.style & 1) != 0, (*ff.style & 2) != 0});
    std::optional<QFont> font = ctx_.prompter.chooseFont(initial, "Font");
    // A cancelled dialog leaves the definition unchanged. The size is rounded to the nearest whole
    // point, ties to even under the default rounding, so 10.5 becomes 10 and 11.5 becomes 12. The
    // style bits are rebuilt from bold and italic.
    if (!font) return;
    *ff.name = utf8ToCp1252(fromQtUtf8(font->family()));
    *ff.size = static_cast<int16_t>(std::nearbyint(font->pointSizeF()));
    *ff.style = static_cast<int16_t>((font->bold() ? 1 : 0) | (font->italic() ? 2 : 0));
    showFonts();
}

} // namespace bw::app
