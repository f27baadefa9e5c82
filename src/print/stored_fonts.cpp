/*
 * Maps the font names stored in layouts to Qt font families, and builds whole QFonts from stored
 * specs. Known sans, mono and serif names get a Liberation family with the stored face as the
 * second choice. Any other name is kept as given, and storedFont adds the size, bold, italic and
 * underline.
 */
#include "stored_fonts.h"

#include <QString>
#include <QStringList>

namespace bw::print {

void setStoredFace(QFont& f, const std::string& stored) {
    // Names are trimmed and compared without case, so " Arial " and "ARIAL" match the same branch,
    // and an empty name counts as sans serif.
    QString name = QString::fromStdString(stored).trimmed();
    QString key = name.toLower();
    if (key.isEmpty() || key == "ms sans serif" || key == "microsoft sans serif" ||
        key == "tahoma" || key == "arial" || key == "helvetica" || key == "ms shell dlg") {
        f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        f.setStyleHint(QFont::SansSerif);
    } else if (key == "courier new" || key == "courier") {
        f.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
        f.setStyleHint(QFont::Monospace);
        f.setFixedPitch(true);
    } else if (key == "times new roman" || key == "times") {
        f.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")});
        f.setStyleHint(QFont::Serif);
    } else {
        // Any other face as named; the desktop's matching picks a fallback when absent.
        f.setFamilies({name});
        f.setStyleHint(QFont::AnyStyle);
    }
}

QFont storedFont(const bw::FontSpec& stored) {
    QFont f;
    setStoredFace(f, stored.name);
    // A stored size of zero or less gives 8 points.
    f.setPointSizeF(stored.size > 0 ? stored.size : 8.0);
    f.setBold(stored.bold);
    f.setItalic(stored.italic);
    f.setUnderline(stored.underline);
    return f;
}

} // namespace bw::print
