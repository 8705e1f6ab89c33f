// The CSV form: the same vertices as the chart's curves, written as numbers instead of pixels.
#include "export/csv.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "app/state.h"
#include "chart/samples.h"

namespace exporter {

std::vector<Row> curve_rows()
{
    std::vector<Row> rows;
    rows.reserve(curve_samples + 2);

    const double r0 = normal_coefficient();
    const double r00 = r0 * r0;
    rows.push_back(Row{0.0, r00, r00, r00, 1 - r00});

    for (int m = 1; m <= curve_samples; ++m) {
        sample_model(m);
        const double s = rs * rs;
        const double p = rp * rp;
        const double average = (s + p) / 2;
        rows.push_back(Row{th, s, p, average, 1 - average});
    }

    // The chart ends every curve in the frame's top-right corner: reflectance 1 at 90 degrees.
    rows.push_back(Row{90.0, 1.0, 1.0, 1.0, 0.0});
    return rows;
}

std::string write_csv(std::FILE* out, const std::vector<Row>& rows)
{
    std::string text = "angle_deg,Rs,Rp,R_avg,T_avg\n";
    for (const Row& r : rows) {
        const double fields[] = {r.angle, r.s, r.p, r.average, r.transmittance};
        for (std::size_t k = 0; k < 5; ++k) {
            char buf[32];
            // Shortest round trip: 0.2 stays "0.2", yet every value reads back exactly.
            const std::to_chars_result res = std::to_chars(buf, buf + sizeof buf, fields[k]);
            text.append(buf, res.ptr);
            text += k < 4 ? ',' : '\n';
        }
    }
    errno = 0;
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), out);
    if (written != text.size() || std::fflush(out) != 0) {
        const int err = errno;
        return std::string("cannot write the CSV to standard output: ") +
               (err != 0 ? std::strerror(err) : "write error");
    }
    return "";
}

}  // namespace exporter
