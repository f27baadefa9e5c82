// The caption a person sees beside an entry box: the text of the label whose buddy
// it is, without its accelerator "&" and final ":"; the box's accessible name when
// no label names it.
#pragma once
#include <QString>

class QWidget;

namespace bw::app {

QString fieldCaption(const QWidget* box);

} // namespace bw::app
