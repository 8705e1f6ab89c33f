// The curves' vertices with the real model, read from the GL calls: each segment of a curve
// joins the previous vertex to the next one.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

#include "model/media.h"
#include "model/n_rule.h"
#include "model/physics.h"
#include "model/state.h"
#include "chart/chart.h"
#include "support/glrecord.h"

namespace {

using Vertex = std::pair<int, int>;

// The 451 vertices of one curve: the ends of its 450 segments. A segment is sent from its
// start as the plotter chooses it, so its ends are its first and last point.
std::vector<Vertex> vertices(double n, int mode, Curve curve)
{
    set_start_state();
    en = n;
    mn = mode;
    glrecord::clear();
    draw_curve(curve);
    std::vector<std::pair<Vertex, Vertex>> segs;
    bool open = false;
    for (const auto& c : glrecord::calls()) {
        if (c.op == glrecord::op_begin) {
            segs.push_back({});
            open = false;
        } else if (c.op == glrecord::op_vertex) {
            const Vertex v{c.i[0], c.i[1]};
            if (!open)
                segs.back().first = v;
            segs.back().second = v;
            open = true;
        }
    }
    EXPECT_EQ(segs.size(), 450u);
    std::vector<Vertex> vs;
    Vertex prev{135, -1};
    for (const auto& s : segs) {
        // The segment's end that is not the previous vertex is the next one.
        if (vs.empty()) {
            const bool first_is_v0 = s.first.first == 135;
            vs.push_back(first_is_v0 ? s.first : s.second);
            prev = vs.back();
        }
        const Vertex next = (s.first == prev) ? s.second : s.first;
        vs.push_back(next);
        prev = next;
    }
    return vs;
}

TEST(Curves, StartStateVertices)
{
    const auto avg = vertices(1.33, 1, curve_average);
    const auto s = vertices(1.33, 1, curve_s);
    const auto p = vertices(1.33, 1, curve_p);
    for (const auto* c : {&avg, &s, &p}) {
        ASSERT_EQ(c->size(), 451u);
        EXPECT_EQ(c->front(), Vertex(135, 560));
        EXPECT_EQ((*c)[1].first, 136);
        EXPECT_EQ((*c)[449].first, 674);
        EXPECT_EQ(c->back(), Vertex(675, 70));
        for (size_t m = 1; m < 450; ++m) {
            EXPECT_GT((*c)[m].first, 135);
            EXPECT_LT((*c)[m].first, 675);
        }
    }
    EXPECT_EQ(avg[449].second, 81);
    EXPECT_EQ(s[449].second, 78);
    EXPECT_EQ(p[449].second, 84);

    // p touches the bottom edge around Brewster's angle (53.06 degrees, x = 453); s never does.
    bool p_on_bottom_at_453 = false;
    for (size_t m = 1; m < 450; ++m) {
        EXPECT_LT(s[m].second, 570);
        if (p[m].first == 453 && p[m].second == 570)
            p_on_bottom_at_453 = true;
    }
    EXPECT_TRUE(p_on_bottom_at_453);
}

TEST(Curves, TotalReflectionRunsAlongTheTop)
{
    struct Case {
        double n;
        int first_top_x;
        int start_y;
    } const cases[] = {{1.33, 428, 560}, {5.00, 205, 348}};
    for (const Case& c : cases) {
        for (Curve curve : {curve_average, curve_s, curve_p}) {
            SCOPED_TRACE(testing::Message() << c.n << " curve " << curve);
            const auto v = vertices(c.n, 2, curve);
            EXPECT_EQ(v.front(), Vertex(135, c.start_y));
            for (size_t m = 1; m < v.size(); ++m) {
                if (v[m].first >= c.first_top_x)
                    ASSERT_EQ(v[m].second, 70) << "x " << v[m].first;
                else
                    ASSERT_GT(v[m].second, 70) << "x " << v[m].first;
            }
        }
    }
}

TEST(Curves, NearOneTheCurvesStartOnTheBottomEdge)
{
    const auto v = vertices(1.01, 1, curve_average);
    EXPECT_EQ(v.front(), Vertex(135, 570));
    int on_edge = 0;
    for (const Vertex& x : v)
        on_edge += x.second == 570;
    EXPECT_GT(on_edge, 225);  // over most of the range
}

// Every n the window can show: as the keys sum their steps from the start, and as a typed n or
// the export's --n reads it.
std::vector<double> window_ns()
{
    std::vector<double> ns;
    for (double n = model::n_start; model::step_n_down(n);)
        ns.push_back(n);
    ns.push_back(model::n_start);
    for (double n = model::n_start; model::step_n_up(n);)
        ns.push_back(n);
    for (int hundredths = 101; hundredths <= 500; ++hundredths)
        ns.push_back(hundredths / 100.0);
    return ns;
}

// The window's model is the two media's model (model/media.h) for air and a clear medium, in a
// form of its own: in every state of the window each curve's 451 vertices are the pixels of the
// reflectances that the complex coefficients give, with total reflection where the window's
// refraction sine passes its threshold.
TEST(Curves, EveryStateDrawsTheTwoMediaModel)
{
    const std::vector<double> ns = window_ns();
    ASSERT_EQ(ns.size(), 800u);
    const double radians_per_degree = model::nearest_pi / 180;
    for (const int direction : {1, 2})
        for (const double n : ns) {
            const model::Media media = model::air_and(n, direction);
            std::vector<Vertex> want[3];
            set_start_state();
            for (int m = 0; m <= 450; ++m) {
                const double angle = m * 0.2;
                const model::Coefficients r = model::coefficients_at(media, m == 450 ? 90.0 : angle);
                double s = std::norm(r.rs), p = std::norm(r.rp);
                if (direction == 2 && std::sin(angle * radians_per_degree) * n > model::total_reflection_sine)
                    s = p = 1;
                const int x = pixel(ixc + xscale * (m == 450 ? 90.0 : angle));
                want[curve_average].push_back({x, pixel(iyc - yscale * (s + p) / 2)});
                want[curve_s].push_back({x, pixel(iyc - yscale * s)});
                want[curve_p].push_back({x, pixel(iyc - yscale * p)});
            }
            for (const Curve curve : {curve_average, curve_s, curve_p})
                ASSERT_EQ(vertices(n, direction, curve), want[curve])
                    << "n " << n << " direction " << direction << " curve " << curve;
        }
}

}  // namespace
