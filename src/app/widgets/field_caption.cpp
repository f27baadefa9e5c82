/*
 * Searches every label in the box's window for one whose buddy is the box.
 */
#include "widgets/field_caption.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace bw::app {

QString fieldCaption(const QWidget* box) {
    if (!box) return {};
    for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() != box) continue;
        QString text = label->text();
        // "&&Co &Name:" becomes "&Co Name:", because an escaped pair keeps one ampersand.
        text.remove(QRegularExpression("&(?!&)"));
        text = text.trimmed();
        if (text.endsWith(':')) text.chop(1);
        if (!text.isEmpty()) return text;
    }
    return box->accessibleName();
}

} // namespace bw::app
