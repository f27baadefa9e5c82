// Qt fonts for the font names stored in layouts and settings. The stored faces are
// the ones the layouts were measured in; the Liberation faces with the same metrics
// stand in for them, on screen and on paper alike.
#pragma once
#include "views/sheet.h"

#include <QFont>
#include <string>

namespace bw::print {

// Sets the families (and style hint) a stored font name stands for.
void setStoredFace(QFont& font, const std::string& storedName);
// The stored font in points (8 when no size is stored).
QFont storedFont(const bw::FontSpec& stored);

} // namespace bw::print
