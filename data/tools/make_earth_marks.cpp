// "cvl_mark_1.zem" ... "cvl_mark_18.zem": the pictures the earth and stone
// dialog shows of its eighteen patterns (hatching kinds 272-289), each a
// sample of two rows of three cells of its mark at a cell size of 10.
// Called with the pattern's number and the output file.
#include <cstdlib>

#include "default_drawing.h"

namespace {

constexpr double p = 10;  // the cell size

struct Seg {
    double x1, y1, x2, y2;  // in cell sizes, y down from the cell's top-left corner
};

// One cell of each lattice mark.
const std::vector<Seg>& Cell(int n) {
    static const std::vector<Seg> kCells[19] = {
        {},
        {},                                                                     // 1 stones
        {},                                                                     // 2 stones and rubble
        {{0, 1, 1, 1}, {0, 1, 0.5, 0}, {1, 1, 0.5, 0}, {1.4, 0.8, 1.9, 0.8}},   // 3 triangle and dash
        {{0, 1, 1, 1}, {0, 1, 0.5, 0}, {1, 1, 0.5, 0}},                         // 4 triangles
        {{0, 1, 1, 1}, {0, 1, 0.5, 0}, {1, 1, 0.5, 0}, {0.3, 0.7, 0.7, 0.7}},   // 5 triangles, inner bar
        {{0, 0.3, 0.6, 0.2}, {0.9, 0.6, 1.6, 0.7}, {0.2, 1.2, 0.8, 1.3}},       // 6 dashes
        {{0, 0.5, 1, 0.5}, {0.5, 0, 0.5, 1}},                                   // 7 crosses and points
        {{0, 0.5, 1, 0.5}, {0.5, 0, 0.5, 1}},                                   // 8 crosses
        {{0.15, 0.15, 0.85, 0.85}, {0.85, 0.15, 0.15, 0.85}},                   // 9 turned crosses
        {{0, 0, 2, 0}},                                                         // 10 lines and points
        {{0, 1, 0.25, 0}, {1, 1, 0.75, 0}},                                     // 11 slants
        {{0, 0, 0.25, 0.25}, {1, 0, 0.75, 0.25}, {1, 1, 0.75, 0.75}, {0, 1, 0.25, 0.75},
         {0.375, 0.125, 0.375, 0.875}, {0.625, 0.125, 0.625, 0.875}},           // 12 bars in corners
        {{0, 0.5, 1, 0.5}, {1.0 / 3, 0, 1.0 / 3, 1}, {2.0 / 3, 0, 2.0 / 3, 1}}, // 13 double crosses
        {{0, 1.0 / 3, 1, 1.0 / 3}, {0, 2.0 / 3, 1, 2.0 / 3}, {0.5, 0, 0.5, 1}}, // 14 crossed pairs
        {{0, 0.5, 1, 0.5}, {0.5, 0.5, 0.5, 1.5}},                               // 15 T marks
        {{0, 1.5, 1, 1.5}, {0.5, 0.5, 0.5, 1.5}},                               // 16 turned T marks
        {{0, 0.5, 0.5, 1.5}, {1, 0.5, 0.5, 1.5}},                               // 17 V marks
        {{0, 1.5, 0.5, 0.5}, {1, 1.5, 0.5, 0.5}},                               // 18 turned V marks
    };
    return kCells[n];
}

// A stone: an uneven outline about a cell across, at (x, y).
void Stone(defaultdrawing::Figures* f, double x, double y, double scale) {
    const double corners[8][2] = {{0, 0.3}, {0.3, 0}, {0.7, 0.05}, {1, 0.35},
                                  {0.95, 0.7}, {0.6, 0.9}, {0.25, 0.85}, {0.05, 0.6}};
    for (int i = 0; i < 8; ++i) {
        const double* a = corners[i];
        const double* b = corners[(i + 1) % 8];
        f->lines.push_back(defaultdrawing::Line(x + a[0] * p * scale, -(y + a[1] * p * scale),
                                                x + b[0] * p * scale, -(y + b[1] * p * scale)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc >= 2 ? std::atoi(argv[1]) : 0;
    if (n < 1 || n > 18) {
        std::fprintf(stderr, "make_earth_marks: a pattern number of 1 to 18, then the output file\n");
        return 2;
    }
    defaultdrawing::Figures f;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double x0 = col * 2 * p, y0 = row * 2 * p;
            if (n <= 2) {
                Stone(&f, x0 + (row == 1 ? 0.4 * p : 0), y0, col == 1 ? 1.2 : 0.9);
                if (n == 2) {
                    f.lines.push_back(defaultdrawing::Line(x0 + 1.3 * p, -(y0 + 1.5 * p), x0 + 1.8 * p, -(y0 + 1.4 * p)));
                    f.lines.push_back(defaultdrawing::Line(x0 + 0.2 * p, -(y0 + 1.6 * p), x0 + 0.6 * p, -(y0 + 1.7 * p)));
                }
                continue;
            }
            for (const Seg& s : Cell(n)) {
                f.lines.push_back(defaultdrawing::Line(x0 + s.x1 * p, -(y0 + s.y1 * p), x0 + s.x2 * p, -(y0 + s.y2 * p)));
            }
            if (n == 7) f.points.push_back(defaultdrawing::Point(x0 + 1.5 * p, -(y0 + 1.5 * p), 1, 3));
            if (n == 10) {
                f.points.push_back(defaultdrawing::Point(x0 + 0.5 * p, -(y0 + p), 1, 3));
                f.points.push_back(defaultdrawing::Point(x0 + 1.5 * p, -(y0 + p), 1, 3));
            }
        }
    }
    // Argument 1 is the number; the writer takes the file that follows.
    return defaultdrawing::Write(argc - 1, argv + 1, "make_earth_marks", f);
}
