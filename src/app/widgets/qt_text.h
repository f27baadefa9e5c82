// The program's edge between engine texts (Windows-1252 bytes) and Qt's strings.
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

} // namespace bw::app
