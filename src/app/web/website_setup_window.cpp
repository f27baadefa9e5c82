/*
 * Offers the three website packages as radio buttons in one group, with the stored tool's package
 * checked at the start, and writes the checked package's code back to the global settings when the
 * window closes. The write happens in done(), which Qt calls for every way of closing, including
 * the Close button that only rejects, so the choice is kept whatever the result. Any checked
 * choice also unloads the parent's navigator.
 */
#include "web/website_setup_window.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "web/website_commands.h"
#include "web/website_tools.h"
#include "widgets/launcher.h"
#include "widgets/qt_text.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace bw::app {
namespace {

constexpr int kHelpContext = 9071;

} // namespace

WebsiteSetupWindow::WebsiteSetupWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName("websiteSetup");
    setWindowTitle("Website Setup");
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel("Select the tool you wish to use to build your website.  Note: You "
                            "can change your selection at anytime.",
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* group = new QButtonGroup(this);
    const auto& packages = bw::websitePackages();
    // Only the option whose index equals the stored tool's package index starts checked.
    const int chosen = bw::websitePackageIndex(fromQt(websiteTool(ctx)));
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(packages[static_cast<size_t>(i)].caption, this);
        // Button id i and options_[i] both match package i, so done() can index websitePackages()
        // with the same i.
        group->addButton(options_[i], i);
        options_[i]->setChecked(i == chosen);
        layout->addWidget(options_[i]);
    }

    auto* compare = new QPushButton("See what each tool can do and pricing", this);
    compare->setAutoDefault(false);
    connect(compare, &QPushButton::clicked, this,
            [this] { ctx_.launcher.openUrl(bw::kComparisonPageAddress); });
    layout->addWidget(compare, 0, Qt::AlignLeft);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The platform's help key shows help on kHelpContext.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
}

void WebsiteSetupWindow::done(int result) {
    for (int i = 0; i < 3; ++i) {
        // Only the first checked option counts; with none checked, nothing is stored and the
        // navigator stays loaded.
        if (!options_[i]->isChecked()) continue;
        auto& settings = ctx_.program.settings.GlobalSettings;
        // Without global settings the choice is not stored, but the navigator is still unloaded
        // below.
        if (settings) {
            settings->setData("*", "websitetool",
                              bw::websitePackages()[static_cast<size_t>(i)].code);
            settings->SaveFile();
        }
        // The navigator loads again on the new package's start page when next shown.
        if (parentWidget()) unloadNavigator(parentWidget());
        break;
    }
    QDialog::done(result);
}

} // namespace bw::app
