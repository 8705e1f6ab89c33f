// Figures of the current chart, taken from the model: what the web page and
// `reflectance-export angles` show beside the curves.
#pragma once

struct Readouts {
    double reflectance_percent;  // at normal incidence, in percent
    double brewster;             // degrees: where the p reflectance falls to zero
    double critical;             // degrees: asin(1 / n) in direction 2; negative in direction 1
};

// For n and the direction given; the program state stays as it is.
Readouts readouts_at(double n, int direction);

// For en and mn of the program state.
Readouts readouts();

// One figure with two decimals, as both the page and the export show it; `out` holds 16 bytes.
void readout_text(double value, char* out);
