// The program's icon: a flag on a green, the same drawing as the installed
// brackwell.svg, painted here because Qt reads no SVG without its SVG module.
#pragma once
#include <QIcon>

namespace bw::app {

QIcon appIcon();

} // namespace bw::app
