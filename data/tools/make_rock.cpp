// "rock.zem": the stone the stone marks scatter, one rough outline of
// twelve lines about 10 across, closed, with no point figures.
#include "default_drawing.h"

int main(int argc, char** argv) {
    // Corners going round the stone, uneven so that turned copies read as
    // separate stones.
    const double corners[12][2] = {{0, 3},  {2, 5},   {5, 5.5}, {7.5, 4.5}, {9.5, 5}, {10, 2.5},
                                   {9, 0},  {7, -1}, {4, -1.5}, {2, -0.5},  {0.5, 0}, {-0.5, 1.5}};
    defaultdrawing::Figures stone;
    for (int i = 0; i < 12; ++i) {
        const double* a = corners[i];
        const double* b = corners[(i + 1) % 12];
        stone.lines.push_back(defaultdrawing::Line(a[0], a[1], b[0], b[1]));
    }
    return defaultdrawing::Write(argc, argv, "make_rock", stone);
}
