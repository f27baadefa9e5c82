/*
 * Maps a layout's kind and name to an element name in the program settings document and reads or
 * writes the printer kept under it. Both the lookup and the store use the same mapping, so a saved
 * printer is found again.
 */
#include "views/layout_printer.h"

#include "common/text.h"

namespace bw {

std::string layoutPrinterSetting(LayoutKind kind, std::string_view layoutName) {
    static const char* hex = "0123456789abcdef";
    std::string name = kind == LayoutKind::View ? "printerview_" : "printerreport_";
    // Example: a view named " My Layout" becomes "printerview_my_20layout": the name is trimmed
    // and lowered, and the space (0x20) is written as "_20". Bytes above 127 are encoded through
    // unsigned char.
    for (char c : toLower(trim(layoutName))) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            name += c;
        } else {
            name += '_';
            name += hex[u >> 4];
            name += hex[u & 15];
        }
    }
    return name;
}

std::string layoutPrinter(const Settings& settings, LayoutKind kind, std::string_view layoutName) {
    XMLClass* doc = settings.ProgramSettings.get();
    return doc ? doc->data("*", layoutPrinterSetting(kind, layoutName)) : std::string();
}

bool rememberLayoutPrinter(Settings& settings, LayoutKind kind, std::string_view layoutName,
                           const std::string& printer) {
    XMLClass* doc = settings.ProgramSettings.get();
    if (!doc) return false;
    doc->setData("*", layoutPrinterSetting(kind, layoutName), printer);
    // The result is whether the settings file was saved, not merely whether the value was set.
    return doc->SaveFile();
}

} // namespace bw
