// The print dialog before a view or a custom report layout is printed: the printer
// the layout was printed on last time is offered, and the one chosen now is kept for
// the next time (in the program's machine settings).
#pragma once
#ifndef Q_MOC_RUN
#include "views/layout_printer.h"
#endif

#include <QString>

class QPrinter;

namespace bw::app {

struct AppContext;

struct PrintLayout {
    bw::LayoutKind kind = bw::LayoutKind::View;
    QString name; // the view's or the report layout's name; empty: nothing is kept
};

// Asks through the prompter's print dialog; copies is shown there and read back.
// False when the user cancelled. Printing to a file keeps the printer kept before.
bool choosePrinterFor(AppContext& ctx, const PrintLayout& layout, QPrinter& printer, int& copies);

} // namespace bw::app
