// `brackwell --screenshot FILE --window NAME`: the program is opened on its last
// roster, the named window opened over the main window and saved as a PNG.
#pragma once
#include "common/asker.h"

#include <QString>

class QWidget;

namespace bw::app {

struct AppContext;

// Answers every question with its default button (an input box with its default
// text) and writes it to stderr, so that a run without a user never waits.
class ReportingAsker : public bw::Asker {
  public:
    bw::Answer ask(const bw::Message& message) override;
    std::optional<std::string> input(const bw::Message& message,
                                     const std::string& defaultText) override;
};

// Waits until the main window has filled its grid (or has no roster, or a time
// limit passes), opens windowName from the catalogue, lets it paint and saves it
// to pngFile. 0 when the file was written; otherwise a message on stderr and 1.
int takeScreenshot(AppContext& ctx, QWidget* mainWindow, const QString& windowName,
                   const QString& pngFile);

} // namespace bw::app
