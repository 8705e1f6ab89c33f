// The pieces that teaching marks are made of, for the window's marks and the lesson's: lines of
// text, the cells they cover, and dashed vertical lines that leave those cells alone.
#pragma once

#include <functional>

struct Caption;

// Draws a copy of a line of UTF-8 text of at most 63 bytes in the current colour, the lower-left
// pixel of its first glyph cell at (x, y).
void mark_text(int x, int y, const char* utf8);

// The width in pixels of such a line, as the text drawing lays it out.
int text_width(const char* utf8);

// The cells of a line of text: columns x0 to x1 - 1, rows y0 to y1 - 1.
struct TextCells {
    int x0, x1, y0, y1;
    bool hold(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool meet(const TextCells& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
TextCells text_cells(int x, int y, const char* utf8);

// A dashed line in column x from the plot's top edge down to its bottom edge, 4 pixels drawn,
// then as many left out, in the current colour. It leaves the `kept` cells as they are, so
// that every text stays whole where the line passes; each unbroken run of a dash is one line.
void dashed_line(int x, const TextCells* keep, int kept);

// Moves a legend of `count` captions, set at the plot's top left as the window has it, to the
// first place at the same distance from the plot's edges whose cells `meets` finds no curve
// across: that place itself, another corner (the transmittances run high at the top left, a
// metal's reflectances too), or a height between them. Where none is clear it stays.
void place_legend_clear(Caption* legends, int count, const std::function<bool(const TextCells&)>& meets);
