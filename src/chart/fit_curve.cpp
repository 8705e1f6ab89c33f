// A fit's model over the chart: its reflectances as dashed lines in the curves' colours.
#include "chart/layers.h"

#include <cmath>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/palette.h"
#include "chart/plotter.h"

const FitCurve* fit_curve = nullptr;

namespace {

// The model's reflectance of one curve at the angle of a pixel column.
double curve_value(Curve curve, double degrees)
{
    double s = 0, p = 0;
    model::reflectances_at(fit_curve->media, degrees, s, p);
    return curve == curve_s ? s : curve == curve_p ? p : (s + p) / 2;
}

// One value for each column of the plot, each dash joining its columns' pixels.
void draw_dashed(Curve curve)
{
    use_curve_colour(curve);
    const int left = ixc, right = chart_right();
    int last_y = 0;
    for (int x = left; x <= right; ++x) {
        const double degrees = x == right ? 90.0 : (x - left) / xscale;
        const int y = pixel(iyc - yscale * curve_value(curve, degrees > 90 ? 90 : degrees));
        const int phase = (x - left) % dash_period;
        if (phase > 0 && phase < dash_length)
            gline(x - 1, last_y, x, y);
        else if (phase == 0)
            gline(x, y, x, y);
        last_y = y;
    }
}

}  // namespace

FitCurve fit_curve_of(const lab::Fit& fit, const lab::FitOptions& options, const PointRow* rows, int count)
{
    FitCurve c;
    if (fit.n2_complex)
        c.media = {options.n1 > 0 ? options.n1 : 1, fit.n, fit.k};
    else if (fit.medium == 1)
        c.media = {fit.known, fit.n, 0};
    else if (fit.medium == 2)
        c.media = {fit.n, fit.known, 0};
    else
        c.media = model::air_and(fit.n, fit.direction);
    c.scale = fit.scale;
    c.offset = fit.offset;
    c.theta0 = fit.theta0;
    for (int k = 0; k < count; ++k) {
        c.s = c.s || !std::isnan(rows[k].s) || !std::isnan(rows[k].ts);
        c.p = c.p || !std::isnan(rows[k].p) || !std::isnan(rows[k].tp);
        c.average = c.average || !std::isnan(rows[k].average) || !std::isnan(rows[k].taverage);
    }
    return c;
}

void draw_fit_curve()
{
    // In the order the chart draws its curves, p's last.
    if (fit_curve->average)
        draw_dashed(curve_average);
    if (fit_curve->s)
        draw_dashed(curve_s);
    if (fit_curve->p)
        draw_dashed(curve_p);
}
