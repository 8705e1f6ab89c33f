// The empty sheet filled in as a student would, in either language, read back by the reader to
// the readings written into it and fitted to the n they were made from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lab/fit.h"
#include "lab/measurements.h"
#include "lab/sheet.h"
#include "support/textbook.h"

namespace {

// Each row "A,,," of the sheet given Rs and Rp in percent to two decimals, as read off a meter,
// at n from the direction's side, and a memo that needs quotes; the row at 0 degrees stays
// empty. The readings written are kept in `written`, row by row.
std::string filled(const std::string& sheet, double n, int direction, std::string (&written)[18][2])
{
    std::string text;
    int row = 0;
    for (std::size_t at = 0; at < sheet.size();) {
        const std::size_t end = sheet.find("\r\n", at) + 2;
        std::string line = sheet.substr(at, end - at);
        at = end;
        const std::size_t empty = line.find(",,,\r\n");
        if (empty != std::string::npos && empty > 0 && line[0] >= '0' && line[0] <= '9') {
            const double angle = std::strtod(line.c_str(), nullptr);
            if (angle > 0) {
                double s = 0, p = 0;
                if (direction == 1)
                    textbook::reflectance(1, n, angle, s, p);
                else
                    textbook::reflectance(n, 1, angle, s, p);
                char cells[64];
                std::snprintf(cells, sizeof cells, "%.2f,%.2f", 100 * s, 100 * p);
                written[row][0] = std::string(cells, std::strchr(cells, ','));
                written[row][1] = std::strchr(cells, ',') + 1;
                line = line.substr(0, empty) + "," + cells + ",\"グループ B, 1 回目\"\r\n";
            }
            ++row;
        }
        text += line;
    }
    EXPECT_EQ(row, 18) << "the sheet's rows, 0 to 85 degrees";
    return text;
}

TEST(Sheet, FilledInReadsBackAndFits)
{
    const double n = 1.517;
    for (const lab::Lang lang : {lab::Lang::ja, lab::Lang::en})
        for (const int direction : {1, 2}) {
            SCOPED_TRACE(std::string(lang == lab::Lang::ja ? "ja" : "en") + " direction " + std::to_string(direction));
            std::string written[18][2];
            const std::string text = filled(lab::measurement_sheet(lang), n, direction, written);
            ASSERT_EQ(lab::words(lab::read_measurements(text.data(), text.size()), lab::Lang::en), "");
            ASSERT_EQ(lab::measurement_count, 18);
            for (int k = 0; k < 18; ++k) {
                const lab::Measurement& m = lab::measurements[k];
                EXPECT_EQ(m.angle, 5 * k);
                EXPECT_EQ(lab::measurement_lines[k], k + 3) << "the comment and the header come first";
                EXPECT_TRUE(std::isnan(m.average));
                if (k == 0) {
                    EXPECT_TRUE(std::isnan(m.s) && std::isnan(m.p)) << "the row left empty";
                    continue;
                }
                EXPECT_EQ(m.s, std::strtod(written[k][0].c_str(), nullptr) / 100) << m.angle;
                EXPECT_EQ(m.p, std::strtod(written[k][1].c_str(), nullptr) / 100) << m.angle;
            }

            lab::FitOptions options;
            options.direction = direction;
            lab::Fit fit;
            ASSERT_EQ(lab::words(lab::fit_n(lab::measurements, lab::measurement_lines, lab::measurement_count,
                                            options, fit),
                                 lab::Lang::en),
                      "");
            EXPECT_EQ(fit.values, 34);
            EXPECT_LE(fit.interval.lower, n);
            EXPECT_GE(fit.interval.upper, n);
            EXPECT_NEAR(fit.n, n, 0.01);
            EXPECT_EQ(fit.poor, 0);
            EXPECT_EQ(fit.better_direction, 0);
            EXPECT_EQ(fit.slip_row, -1);
        }
}

}  // namespace
