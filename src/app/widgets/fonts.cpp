#include "widgets/fonts.h"

#include "store/settings.h"
#include "stored_fonts.h"
#include "widgets/sheet_view.h"
#include "widgets/working.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace bw::app {

namespace {

// QFontMetricsF of a font without a paint device measures at the primary screen's
// logical resolution; twips are taken at the same resolution.
double screenDpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const double d = screen ? screen->logicalDotsPerInchY() : 0;
    return d > 0 ? d : 96.0;
}

// Lines of a UTF-8 text split at CR, LF or CR LF.
QStringList textLines(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s.split(QLatin1Char('\n'));
}

// The margin added to every measured width and height, as FixedPitchMeasure adds.
constexpr int kMarginTwips = 60;

} // namespace

QFont qtFont(const bw::FontSpec& stored) {
    return bw::print::storedFont(stored);
}

QFont withFontName(const QFont& base, const std::string& name) {
    QFont f = base;
    bw::print::setStoredFace(f, name);
    return f;
}

int QtTextMeasure::textWidth(std::string_view text, const bw::FontSpec& font) const {
    QFontMetricsF fm(qtFont(font));
    double widest = 0;
    for (const QString& line : textLines(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return static_cast<int>(std::ceil(widest * 1440.0 / screenDpi())) + kMarginTwips;
}

int QtTextMeasure::textHeight(std::string_view text, const bw::FontSpec& font) const {
    QFontMetricsF fm(qtFont(font));
    const auto lines = textLines(text).size();
    const double px = fm.height() + (static_cast<double>(lines) - 1) * fm.lineSpacing();
    return static_cast<int>(std::ceil(px * 1440.0 / screenDpi())) + kMarginTwips;
}

void applyFonts(QWidget* window, const std::string& sheetFont, const std::string& labelFont) {
    if (!window) return;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Item views and combo boxes show lists: the view font. Inner parts of a
        // composite (a combo box's line edit, a view's viewport) follow their owner.
        if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QComboBox*>(w)) {
            w->setFont(withFontName(w->font(), sheetFont));
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                   qobject_cast<QGroupBox*>(w) || qobject_cast<Working*>(w) ||
                   (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget())) ||
                   qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            w->setFont(withFontName(w->font(), labelFont));
        }
    }
}

void applyFonts(QWidget* window, const bw::Settings& settings) {
    applyFonts(window, settings.sheetFontName(), settings.labelFontName());
}

} // namespace bw::app
