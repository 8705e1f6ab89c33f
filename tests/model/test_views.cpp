// The views of two media: their names as the command line and the page give them, and which of
// them are the window's own chart.
#include <gtest/gtest.h>

#include <string>

#include "model/media.h"
#include "model/views.h"

namespace {

using model::Media;

// Each view's name reads back as that view; nothing else, however near, is a view.
TEST(Views, NamesReadBackAndNothingElse)
{
    for (const model::View view :
         {model::View::reflectance, model::View::transmittance, model::View::amplitude, model::View::phase}) {
        model::View read = view == model::View::phase ? model::View::reflectance : model::View::phase;
        EXPECT_TRUE(model::parse_view(model::view_name(view), read)) << model::view_name(view);
        EXPECT_EQ(read, view);
    }
    for (const std::string text : {"", "r", "t", "Phase", "R ", " T", "amplitudes", "reflectance"}) {
        model::View read = model::View::amplitude;
        EXPECT_FALSE(model::parse_view(text, read)) << text;
        EXPECT_EQ(read, model::View::amplitude) << text;
    }
}

// Which views of which media are the window's own chart: the reflectance view of air and a clear
// medium whose n the chart shows as it is, either way round; any other view, more decimals, an
// n beyond the chart's range, an absorbing medium or two media other than air are not.
TEST(Views, WindowChartIsTheReflectanceOfAirAndAShownN)
{
    const struct {
        model::View view;
        Media media;
        bool chart;
        double n;
        int direction;
    } cases[] = {
        {model::View::reflectance, {1, 1.5, 0}, true, 1.5, 1},
        {model::View::reflectance, {1.33, 1, 0}, true, 1.33, 2},
        {model::View::reflectance, {1, 5, 0}, true, 5, 1},
        {model::View::reflectance, {1, 1.01, 0}, true, 1.01, 1},
        {model::View::transmittance, {1, 1.5, 0}, false, 0, 0},
        {model::View::phase, {1.5, 1, 0}, false, 0, 0},
        {model::View::reflectance, {1, 1.5151, 0}, false, 0, 0},
        {model::View::reflectance, {1, 1.005, 0}, false, 0, 0},
        {model::View::reflectance, {1, 1.5, 0.1}, false, 0, 0},
        {model::View::reflectance, {1.2, 1.5, 0}, false, 0, 0},
        {model::View::reflectance, {1, 1, 0}, false, 0, 0},
    };
    for (const auto& c : cases) {
        double n = 0;
        int direction = 0;
        EXPECT_EQ(model::window_chart(c.view, c.media, n, direction), c.chart)
            << model::view_name(c.view) << " " << c.media.n1 << " " << c.media.n2 << " " << c.media.k2;
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(direction, c.direction);
    }
}

}  // namespace
