/*
 * Builds a modal window with three key and style pairs drawn from the caller's GridSort, and on OK
 * writes the choices back into that GridSort and sorts its grid. The constructor refreshes the
 * sort lists first, then fills each key list from them and preselects the GridSort's current
 * choice and direction. accept() stores every key before sorting, so the sort sees all three
 * choices at once.
 */
#include "views/sort_window.h"

#include "views/grid_sort.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace bw::app {
namespace {

constexpr int kHelpContext = 9030;

} // namespace

SortWindow::SortWindow(AppContext& ctx, bw::GridSort& sort, QWidget* parent)
    : QDialog(parent), ctx_(ctx), sort_(sort) {
    setWindowTitle("Sort by...");
    setModal(true);

    sort_.FillSortLists();
    // Index 0 is empty so that captions, keys_ and styles_ are all indexed by the key number 1..3;
    // slot 0 of the arrays is never used.
    const char* captions[] = {"", "&First Sort by...", "N&ext Sort by...", "Ne&xt Sort by..."};
    auto* layout = new QVBoxLayout(this);
    for (int k = 1; k <= 3; ++k) {
        auto* box = new QGroupBox(this);
        auto* keyLabel = new QLabel(captions[k], box);
        // The list index, not the item's column data, is what select() and selected() exchange.
        keys_[k] = new QComboBox(box);
        keys_[k]->setObjectName(QString("sortKey%1").arg(k));
        // Each entry shows the header only and carries its grid column number.
        for (const bw::SortListEntry& e : sort_.sortList())
            keys_[k]->addItem(toQt(e.header), e.column);
        keys_[k]->setCurrentIndex(sort_.selected(k));
        keyLabel->setBuddy(keys_[k]);

        styles_[k] = new QComboBox(box);
        styles_[k]->setObjectName(QString("sortStyle%1").arg(k));
        styles_[k]->addItem(bw::kSortAscendingText);
        styles_[k]->addItem(bw::kSortDescendingText);
        // Entry 0 is ascending and entry 1 descending; accept() reads the style back as index ==
        // 0.
        styles_[k]->setCurrentIndex(sort_.ascending(k) ? 0 : 1);

        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(keyLabel);
        boxLayout->addWidget(keys_[k]);
        boxLayout->addWidget(new QLabel("Sort Style", box));
        boxLayout->addWidget(styles_[k]);
        layout->addWidget(box);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setText("&Help");
    connect(buttons, &QDialogButtonBox::accepted, this, &SortWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SortWindow::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
    layout->addWidget(buttons);

    applyFonts(this, ctx_.program.settings);
    // The width is fixed, but the height comes from the layout after fonts are applied, so larger
    // fonts still fit.
    resize(340, sizeHint().height());
}

void SortWindow::accept() {
    for (int k = 1; k <= 3; ++k) {
        sort_.select(k, keys_[k]->currentIndex());
        sort_.setAscending(k, styles_[k]->currentIndex() == 0);
    }
    // Without a grid the choices are still stored in the GridSort; only the sort is skipped.
    if (sort_.GridToSort) {
        // The views hear the whole sort as one change.
        bw::SheetUpdate batch(*sort_.GridToSort);
        sort_.SortGrid();
    }
    QDialog::accept();
}

} // namespace bw::app
