// The picture of the slope dialog (437): two rows of a stepped slope, each
// a sloping line and a level berm, with the height, the run of "1 : X" and
// the berm width marked beside them.
#include <cstdio>
#include <cstring>

#include "default_drawing.h"

namespace {

using defaultdrawing::Figures;
using defaultdrawing::Line;

// A horizontal text of `text` with its lower left corner at (x, y),
// characters 6 wide and 8 high.
S_WORD Text(double x, double y, const char* text) {
    S_WORD w{};
    const double width = 6, height = 8;
    const double length = width * static_cast<double>(std::strlen(text));
    w.c1 = DPT{x, y + height};
    w.c2 = DPT{x + length, y + height};
    w.c3 = DPT{x + length, y};
    w.c4 = DPT{x, y};
    w.height = height;
    w.width = width;
    std::snprintf(w.text, sizeof w.text, "%s", text);
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    Figures f;
    // The slope: rows of height 40 at 1 : 1.5 with a berm of 30, then 40
    // at 1 : 1.
    f.lines.push_back(Line(0, 0, 60, 40));
    f.lines.push_back(Line(60, 40, 90, 40));
    f.lines.push_back(Line(90, 40, 130, 80));
    f.lines.push_back(Line(130, 80, 170, 80));
    // The height of the first row and its run, dashed.
    H_FIG dashed = defaultdrawing::Header();
    dashed.line_kind = 1;
    f.lines.push_back(Line(60, 0, 60, 40, dashed));
    f.lines.push_back(Line(0, 0, 60, 0, dashed));
    f.texts.push_back(Text(64, 14, "H"));
    f.texts.push_back(Text(18, -12, "1:X"));
    f.texts.push_back(Text(60, 46, "STEP"));
    return defaultdrawing::Write(argc, argv, "make_secslope", f);
}
