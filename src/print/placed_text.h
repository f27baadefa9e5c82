// Drawing the report engine's placed lines: character-cell text in one font, drawn
// as glyph runs from a table of each character's glyph and advance, so a line is
// not shaped again each time, and its blanks are left out of the run.
#pragma once
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>

class QPainter;

namespace bw::print {

class PlacedText {
  public:
    // Takes the painter's font, which is sized for its device. Glyph runs are
    // drawn on PDF devices (PDF files and CUPS printers); other devices, such as
    // the print preview's page recorder, which keeps text items as text, get each
    // line drawn as text as before.
    explicit PlacedText(const QPainter& painter);

    // Draws line with the left end of its baseline at origin, each character
    // where drawing the whole line as text would put it.
    void draw(QPainter& painter, QPointF origin, const QString& line);

  private:
    struct Cell {
        bool looked = false;
        bool drawable = false; // the font's own face has a glyph for it
        quint32 glyph = 0;
        double advance = 0;
    };
    const Cell& cell(char16_t c);
    Cell lookUp(char16_t c) const;

    bool glyphRuns_ = false;
    QRawFont raw_;
    std::array<Cell, 256> latin_{}; // the characters of the page files' code page
    QHash<char16_t, Cell> others_;
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
    QGlyphRun run_;
};

} // namespace bw::print
