// The program state: globals shared by every subsystem, alive for the whole run.
#pragma once

// The drawing area: the fixed rectangle at the window's top-left that the chart's layout and the
// line plotter assume, whatever the window's size; the export's PNG and the page's frame are it.
inline constexpr int drawing_width = 800;
inline constexpr int drawing_height = 600;

// Chart geometry, set once by main.
extern double xscale;  // pixels per degree of the angle of incidence
extern double yscale;  // pixels for reflectance 1
extern int ixc;        // pixel x of the chart origin (0 degrees)
extern int iyc;        // pixel y of the chart origin (reflectance 0)

// The user's choices, changed by the keys.
extern double en;  // index of refraction n of the medium, 1.01 .. 5.00
extern int mn;     // direction: 1 = air into the medium, 2 = medium into air

// The model's input (degrees) and outputs (amplitude coefficients), written in each display pass.
extern double th;
extern double rs;
extern double rp;

// Gives the program state its start values.
void set_start_state();
