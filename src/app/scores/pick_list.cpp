/*
 * Fills a combo box from engine entries, cutting each entry's trailing code so an item's position
 * equals its entry index.
 */
#include "scores/pick_list.h"

#include "common/text.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace bw::app {

void fillPickList(QComboBox* list, const std::vector<std::string>& entries, int codeWidth,
                  int current) {
    QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& e : entries) {
        // Example with codeWidth 5: "Oak   12345" keeps "Oak   ", trimmed to "Oak"; an entry of
        // five characters or fewer shows empty.
        size_t keep = e.size() > static_cast<size_t>(codeWidth) ? e.size() - codeWidth : 0;
        list->addItem(toQt(bw::trimRight(e.substr(0, keep))));
    }
    list->setCurrentIndex(current < list->count() ? current : -1);
}

} // namespace bw::app
