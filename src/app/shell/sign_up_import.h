// The hand-over of "ImportSheet:<type>": the text import wizard in its sign-up mode,
// alone on the screen, after which the program ends.
#pragma once
#include <QString>

class QWidget;

namespace bw::app {

struct AppContext;

// Shows the wizard in its sign-up mode for importType and waits for it. A type that
// cannot name a settings file is refused with a notice instead.
void runSignUpImport(AppContext& ctx, QWidget* parent, const QString& importType);

// The whole run of a started program given "ImportSheet:<type>": no main window (so
// no last roster is opened beside the one the import writes), only the wizard; then
// the program ends without the shut-down steps: no roster header written back, no
// backup at exit, the repair markers left for the next start. Files are closed and
// the folder's lock given up.
void runSignUpImportProgram(AppContext& ctx, const QString& importType);

} // namespace bw::app
