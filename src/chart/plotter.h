// The clipped line plotter that every line of the chart goes through.
#pragma once

// Draws the line from (x0, y0) to (x1, y1), both ends included, as single GL points of size 1
// in the current colour. Only pixels inside the 800 x 600 drawing area are sent; a line wholly
// beside it makes no GL call. Exact for coordinates within -32768..32767 and spans up to 32767;
// a line beyond that range that is not wholly beside the area sends an empty group.
void gline(int x0, int y0, int x1, int y1);
