// The score windows' pick lists (courses, tees, score types): each engine entry
// carries its code at its end; the list shows the text before the code and keeps
// the entry's index as the item's position.
#pragma once
#include <string>
#include <vector>

class QComboBox;

namespace bw::app {

// Refills list with entries, each shown without its last codeWidth characters
// (and the spaces before them), and selects entry `current` (-1: none). Emits no
// change signals.
void fillPickList(QComboBox* list, const std::vector<std::string>& entries, int codeWidth,
                  int current);

} // namespace bw::app
