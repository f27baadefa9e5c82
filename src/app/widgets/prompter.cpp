/*
 * Qt dialogs behind the program's question interface and its file, printer and font choices.
 * Message boxes, input and print dialogs are parented to the active modal window when there is
 * one, else to parent_, so they stack above an open dialog. Engine icons, button sets and answers
 * are mapped to QMessageBox values and back. A set script_ answers questions and inputs, and a set
 * printerChooser_ picks the printer, in place of any dialog. File dialogs start in a folder
 * remembered per key in folders_ when that is set, and record the folder of each chosen file.
 */
#include "widgets/prompter.h"

#include "store/settings.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>

namespace bw::app {
namespace {

QMessageBox::Icon boxIcon(bw::Icon icon) {
    switch (icon) {
    case bw::Icon::Information:
        return QMessageBox::Information;
    case bw::Icon::Question:
        return QMessageBox::Question;
    case bw::Icon::Exclamation:
        return QMessageBox::Warning;
    case bw::Icon::Critical:
        return QMessageBox::Critical;
    case bw::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton boxButton(bw::Answer answer) {
    switch (answer) {
    case bw::Answer::Ok:
        return QMessageBox::Ok;
    case bw::Answer::Cancel:
        return QMessageBox::Cancel;
    case bw::Answer::Yes:
        return QMessageBox::Yes;
    case bw::Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons boxButtons(bw::Buttons buttons) {
    switch (buttons) {
    case bw::Buttons::Ok:
        return QMessageBox::Ok;
    case bw::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case bw::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case bw::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// What closing the box without a button means: the cancelling button of the set.
bw::Answer escapeAnswer(bw::Buttons buttons) {
    switch (buttons) {
    case bw::Buttons::Ok:
        return bw::Answer::Ok;
    case bw::Buttons::YesNo:
        return bw::Answer::No;
    case bw::Buttons::OkCancel:
    case bw::Buttons::YesNoCancel:
        return bw::Answer::Cancel;
    }
    return bw::Answer::Cancel;
}

// Settings element names are XML names: the key's letters and digits only.
std::string folderSettingName(const QString& key) {
    // Only ASCII letters and digits are kept, in lower case: the key "Roster File" gives
    // "lastfolderrosterfile".
    std::string name = "lastfolder";
    for (QChar c : key)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += static_cast<char>(c.toLower().unicode());
    return name;
}

} // namespace

Prompter::Prompter(QWidget* parent) : parent_(parent) {}

bw::Answer Prompter::ask(const bw::Message& message) {
    // A script answers in place of the message box.
    if (script_) return script_->ask(message);
    QWidget* over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent_;
    QMessageBox box(boxIcon(message.icon), toQt(message.title), toQt(message.text),
                    boxButtons(message.buttons), over);
    QAbstractButton* def = box.button(boxButton(message.defaultButton));
    // A default answer missing from the button set gives no button, so the box keeps its own
    // default.
    if (auto* push = qobject_cast<QPushButton*>(def)) box.setDefaultButton(push);
    const bw::Answer onEscape = escapeAnswer(message.buttons);
    box.setEscapeButton(box.button(boxButton(onEscape)));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return bw::Answer::Ok;
    case QMessageBox::Cancel:
        return bw::Answer::Cancel;
    case QMessageBox::Yes:
        return bw::Answer::Yes;
    case QMessageBox::No:
        return bw::Answer::No;
    // Anything else, such as closing the box from its title bar, counts as the cancelling answer.
    default:
        return onEscape;
    }
}

std::optional<std::string> Prompter::input(const bw::Message& message,
                                           const std::string& defaultText) {
    if (script_) return script_->input(message, defaultText);
    QWidget* over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent_;
    QInputDialog dialog(over);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(toQt(message.title));
    dialog.setLabelText(toQt(message.text));
    dialog.setTextValue(toQt(defaultText));
    // Cancelling gives nullopt, which callers can tell apart from an empty text.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return fromQt(dialog.textValue());
}

std::optional<QString> Prompter::choosePrinter(QPrinter& printer, const QString& offered,
                                               int& copies) {
    // The chooser stands in for the whole dialog and leaves printer and copies as they were.
    if (printerChooser_) return printerChooser_(offered);
    // The offered printer is preselected only if it is installed.
    if (!offered.isEmpty() && QPrinterInfo::availablePrinterNames().contains(offered))
        printer.setPrinterName(offered);
    printer.setCopyCount(std::clamp(copies, 1, 99));
    QWidget* over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent_;
    QPrintDialog dialog(&printer, over);
    // The page range is the print window's own.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The copies are drawn by the caller, each a whole run of the pages.
    copies = std::clamp(printer.copyCount(), 1, 99);
    printer.setCopyCount(1);
    // An empty name means the output goes to a file rather than to a printer.
    return printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
}

QString Prompter::rememberedFolder(const QString& key) const {
    if (folders_) {
        QString folder = toQt(folders_->data("*", folderSettingName(key)));
        // A remembered folder that no longer exists falls back to the home folder.
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    }
    return QDir::homePath();
}

void Prompter::rememberFolder(const QString& key, const QString& chosenFile) {
    // A cancelled dialog returns an empty name, and nothing is recorded.
    if (!folders_ || chosenFile.isEmpty()) return;
    // The folder of the chosen file is recorded, not the file itself.
    folders_->setData("*", folderSettingName(key), fromQt(QFileInfo(chosenFile).absolutePath()));
}

QString Prompter::openFile(const QString& key, const QString& caption, const QString& filter) {
    QString file = QFileDialog::getOpenFileName(parent_, caption, rememberedFolder(key), filter);
    rememberFolder(key, file);
    return file;
}

QString Prompter::saveFile(const QString& key, const QString& caption, const QString& filter,
                           const QString& suggestedName) {
    QString start = rememberedFolder(key);
    // The suggested name is joined to the folder, so the dialog opens with it filled in.
    if (!suggestedName.isEmpty()) start = QDir(start).filePath(suggestedName);
    QString file = QFileDialog::getSaveFileName(parent_, caption, start, filter);
    rememberFolder(key, file);
    return file;
}

std::optional<QFont> Prompter::chooseFont(const QFont& initial, const QString& caption,
                                          bool fixedPitchOnly) {
    bool ok = false;
    // fixedPitchOnly limits the choice to monospaced fonts; a cancelled dialog gives nullopt.
    QFont font = QFontDialog::getFont(&ok, initial, parent_, caption,
                                      fixedPitchOnly ? QFontDialog::MonospacedFonts
                                                     : QFontDialog::FontDialogOptions());
    if (!ok) return std::nullopt;
    return font;
}

} // namespace bw::app
