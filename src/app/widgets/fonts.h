// The program's two fonts: the view font (grids, lists and combo boxes) and the label
// font (labels, buttons, frames, check boxes, text and entry boxes, the progress
// control). Only the face changes; every widget keeps its own size and style.
#pragma once
#include <QFont>
#include <string>

class QWidget;

namespace bw {
class Settings;
}

namespace bw::app {

// A font with the face a stored font name stands for, keeping base's size and style.
QFont withFontName(const QFont& base, const std::string& name);

// Gives every widget inside window (window included) its font by kind.
void applyFonts(QWidget* window, const std::string& sheetFont, const std::string& labelFont);
// The same with the names stored in the settings ("fontsheet", "fontlabel").
void applyFonts(QWidget* window, const bw::Settings& settings);

} // namespace bw::app
