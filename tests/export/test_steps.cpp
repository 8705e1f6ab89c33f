// The n the export parses draws the same chart as the n the window's keys reach by stepping
// 0.01 at a time from the start, for every value from 1.01 to 5.00 in both directions. The two
// doubles differ in their last bits for most values; the pixels must not.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "gl/keys.h"
#include "model/state.h"
#include "chart/chart.h"
#include "export/args.h"
#include "support/glrecord.h"

namespace {

using glrecord::Call;

// One display pass's calls; the record is only valid until the next pass.
const std::vector<Call>& pass()
{
    glrecord::clear();
    display();
    return glrecord::calls();
}

bool same(const Call& a, const Call& b)
{
    return a.op == b.op && std::memcmp(a.i, b.i, sizeof a.i) == 0 &&
           std::memcmp(a.d, b.d, sizeof a.d) == 0 && std::memcmp(a.bitmap, b.bitmap, sizeof a.bitmap) == 0;
}

double parsed(int hundredths)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    exporter::Request request;
    EXPECT_EQ(exporter::parse_args({"csv", "--n", text}, request), "") << text;
    return request.n;
}

TEST(ExportSteps, ParsedNDrawsAsTheKeysReachIt)
{
    int differing_values = 0;
    std::vector<Call> by_keys;  // kept across states, so that its storage is reused
    for (int mode : {1, 2}) {
        for (int key : {GLUT_KEY_UP, GLUT_KEY_DOWN}) {
            set_start_state();
            mn = mode;
            int hundredths = 133;
            for (;;) {
                // Where the parsed n is the very double the keys reached, the two passes read
                // the same state; only the others can draw differently.
                const double reached = en;
                const double given = parsed(hundredths);
                if (given != reached) {
                    ++differing_values;
                    by_keys = pass();
                    en = given;
                    const std::vector<Call>& by_args = pass();
                    en = reached;

                    bool equal = by_keys.size() == by_args.size();
                    for (size_t k = 0; equal && k < by_keys.size(); ++k)
                        equal = same(by_keys[k], by_args[k]);
                    EXPECT_TRUE(equal) << "n " << hundredths << "/100 in mode " << mode;
                }

                specialkey(key, 0, 0);
                if (en == reached)
                    break;
                hundredths += key == GLUT_KEY_UP ? 1 : -1;
            }
            EXPECT_EQ(hundredths, key == GLUT_KEY_UP ? 500 : 101);
        }
    }
    // Guards the test's own premise: stepping does drift from the parsed values.
    EXPECT_GT(differing_values, 0);
}

}  // namespace
