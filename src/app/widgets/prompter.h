// The program's answer to the engine's question interface: message boxes and input
// boxes over a parent window, plus the file and font dialogs windows need. Tests
// replace the questions with a ScriptedAsker through setScript.
#pragma once
#include "common/asker.h"

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace bw {
class XMLClass;
}

namespace bw::app {

class Prompter : public bw::Asker {
  public:
    explicit Prompter(QWidget* parent = nullptr);

    // The window message boxes are shown over (the active modal window, else this).
    void setParent(QWidget* parent) { parent_ = parent; }
    QWidget* parent() const { return parent_; }
    // With a script set, every question goes to it instead of a box (window tests).
    void setScript(bw::Asker* script) { script_ = script; }
    // The settings document the file dialogs keep their folders in (none: they start
    // in the home folder each time).
    void setFolderStore(bw::XMLClass* store) { folders_ = store; }

    bw::Answer ask(const bw::Message& message) override;
    std::optional<std::string> input(const bw::Message& message,
                                     const std::string& defaultText) override;

    // File dialogs that remember their folder per key (stored in the program's
    // settings); empty when cancelled.
    QString openFile(const QString& key, const QString& caption, const QString& filter);
    QString saveFile(const QString& key, const QString& caption, const QString& filter,
                     const QString& suggestedName = {});
    // The font dialog; nullopt when cancelled. fixedPitchOnly offers monospaced fonts only.
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption,
                                    bool fixedPitchOnly = false);

    // The print dialog's printer list: offered (a printer's name) is selected when the
    // system has it, and copies is shown and read back. The printer is then set up for
    // the choice; its name is returned (empty for a file), nullopt when cancelled.
    std::optional<QString> choosePrinter(QPrinter& printer, const QString& offered, int& copies);
    // Tests answer the print dialog in its place: the chooser is given the offered
    // printer and returns the chosen one (nullopt: cancelled); the printer is left alone.
    using PrinterChooser = std::function<std::optional<QString>(const QString& offered)>;
    void setPrinterChooser(PrinterChooser chooser) { printerChooser_ = std::move(chooser); }

    // The folder a dialog of key starts in, and remembering the one a user chose.
    QString rememberedFolder(const QString& key) const;
    void rememberFolder(const QString& key, const QString& chosenFile);

  private:
    QWidget* parent_;
    bw::Asker* script_ = nullptr;
    bw::XMLClass* folders_ = nullptr;
    PrinterChooser printerChooser_;
};

} // namespace bw::app
