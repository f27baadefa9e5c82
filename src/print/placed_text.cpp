/*
 * Draws a line either as QPainter text or, on PDF devices, as one glyph run built from each
 * character's cached glyph and advance. cell() fills the cache on first use through lookUp, using
 * a fixed array below 256 and a hash above. If any character lacks a drawable glyph, the whole
 * line is drawn as text.
 */
#include "placed_text.h"

#include <QPaintEngine>
#include <QPainter>

namespace bw::print {

PlacedText::PlacedText(const QPainter& painter)
    : glyphRuns_(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf) {
    if (glyphRuns_) raw_ = QRawFont::fromFont(painter.font());
}

PlacedText::Cell PlacedText::lookUp(char16_t c) const {
    Cell found;
    found.looked = true;
    // Control characters and characters the face lacks are left to QPainter's
    // text drawing, which finds a fallback face for them as it always has.
    if (!raw_.isValid() || c < 0x20 || QChar::isSurrogate(c)) return found;
    const QList<quint32> glyph = raw_.glyphIndexesForString(QString(QChar(c)));
    // Glyph index 0 is the font's missing glyph. A character that maps to several glyphs can't be
    // placed with a single advance.
    if (glyph.size() != 1 || glyph.front() == 0) return found;
    const QList<QPointF> advance = raw_.advancesForGlyphIndexes(glyph);
    if (advance.size() != 1) return found;
    found.drawable = true;
    found.glyph = glyph.front();
    found.advance = advance.front().x();
    return found;
}

const PlacedText::Cell& PlacedText::cell(char16_t c) {
    // others_[c] inserts a default Cell, so looked is what records whether lookUp has already run
    // for c.
    Cell& known = c < latin_.size() ? latin_[c] : others_[c];
    if (!known.looked) known = lookUp(c);
    return known;
}

void PlacedText::draw(QPainter& painter, QPointF origin, const QString& line) {
    if (!glyphRuns_) {
        painter.drawText(origin, line);
        return;
    }
    glyphs_.clear();
    positions_.clear();
    double x = 0;
    for (const QChar ch : line) {
        const Cell& c = cell(ch.unicode());
        if (!c.drawable) {
            painter.drawText(origin, line);
            return;
        }
        if (ch != QLatin1Char(' ')) {
            glyphs_.push_back(c.glyph);
            positions_.push_back(QPointF(x, 0));
        }
        x += c.advance;
    }
    // An empty line, or one of blanks only, draws nothing.
    if (glyphs_.isEmpty()) return;
    run_.setRawFont(raw_);
    run_.setGlyphIndexes(glyphs_);
    run_.setPositions(positions_);
    painter.drawGlyphRun(origin, run_);
}

} // namespace bw::print
