// The empty measurement sheet: what the reader takes, with room to write.
#include "lab/sheet.h"

namespace lab {

std::string measurement_sheet(Lang lang)
{
    const bool ja = lang == Lang::ja;
    // No commas in the comment: a spreadsheet would split it into cells.
    std::string text = "\xEF\xBB\xBF";
    text += ja ? "# 反射率の測定: Rs と Rp (s 偏光と p 偏光の反射率) を % で記入します。メモは自由です\r\n"
               : "# Reflectance measurements: write Rs and Rp (s and p polarised light) in percent. "
                 "The memo is yours\r\n";
    text += ja ? "入射角 (°),Rs (%),Rp (%),メモ\r\n" : "angle (deg),Rs (%),Rp (%),memo\r\n";
    // Every 5 degrees, where a rotary table is marked; Brewster's angle of glass lies between 55
    // and 60, the critical angle between 40 and 45.
    for (int angle = 0; angle <= 85; angle += 5)
        text += std::to_string(angle) + ",,,\r\n";
    return text;
}

}  // namespace lab
