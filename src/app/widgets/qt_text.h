// The program's edge between engine texts (Windows-1252 bytes) and Qt's strings.
// Every QString that becomes a std::string, or the other way, passes here: record
// texts through toQt/fromQt, other UTF-8 texts (paths, settings values, command
// lines, texts the engine builds in UTF-8) through toQtUtf8/fromQtUtf8.
#pragma once
#include "common/text.h"

#include <QString>
#include <string>
#include <string_view>

namespace bw::app {

inline QString toQt(std::string_view cp1252) {
    return QString::fromStdString(bw::cp1252ToUtf8(cp1252));
}

inline std::string fromQt(const QString& text) {
    return bw::utf8ToCp1252(text.toStdString());
}

inline QString toQtUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string fromQtUtf8(const QString& text) {
    return text.toStdString();
}

} // namespace bw::app
