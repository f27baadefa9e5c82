// The printer a view or a custom report layout was last printed on, kept per layout
// in the program's machine settings (printers belong to the machine, not the data).
#pragma once
#include "store/settings.h"

#include <string>
#include <string_view>

namespace bw {

enum class LayoutKind { View, Report };

// The setting's element name for a layout: "printerview_" or "printerreport_", then
// the name in lower case (layout names match without regard to case), each character
// other than a letter or digit written as "_" and two hexadecimal digits.
std::string layoutPrinterSetting(LayoutKind kind, std::string_view layoutName);

// Empty when none was kept (or there are no settings).
std::string layoutPrinter(const Settings& settings, LayoutKind kind, std::string_view layoutName);
// Keeps printer for the layout; an empty printer forgets it. False when the settings
// document could not be saved.
bool rememberLayoutPrinter(Settings& settings, LayoutKind kind, std::string_view layoutName,
                           const std::string& printer);

} // namespace bw
