// The hatch pattern chooser's samples: one small drawing per pattern (all
// but the solid fill, which the chooser paints itself), each the pattern
// over a box of 150 by 90 drawing units, which the chooser shows at one
// unit per pixel inside its cell.
// Usage: make_hatch_samples <pattern name> <output file>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "default_drawing.h"
#include "math/pi.h"

namespace {

using defaultdrawing::Figures;

constexpr double kW = 150;
constexpr double kH = 90;
using korvo_math::kPi;

H_FIG Pen(int32_t colour = 0, int kind = 0) {
    H_FIG h = defaultdrawing::Header();
    h.colour = colour;
    h.line_kind = static_cast<uint8_t>(kind);
    return h;
}

// The part of the segment inside the box, appended when there is one.
void Clipped(Figures& f, double x1, double y1, double x2, double y2, H_FIG pen = Pen()) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1, kW - x1, y1, kH - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 >= t1) return;
    f.lines.push_back(defaultdrawing::Line(x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy, pen));
}

// Parallel lines across the box at `degrees`, `pitch` apart, starting at
// offset `from` along the normal.
void Parallel(Figures& f, double degrees, double pitch, double from = 0, H_FIG pen = Pen(),
              const std::function<H_FIG(int)>& pen_of = nullptr) {
    const double a = degrees * kPi / 180;
    const double ux = std::cos(a), uy = std::sin(a);  // along the lines
    const double nx = -uy, ny = ux;                    // across them
    const double reach = std::hypot(kW, kH);
    int i = 0;
    for (double d = -reach + std::fmod(from, pitch); d <= reach; d += pitch, ++i) {
        const double cx = kW / 2 + nx * d, cy = kH / 2 + ny * d;
        Clipped(f, cx - ux * reach, cy - uy * reach, cx + ux * reach, cy + uy * reach, pen_of ? pen_of(i) : pen);
    }
}

void Box(Figures& f) {
    Clipped(f, 0, 0, kW, 0);
    Clipped(f, kW, 0, kW, kH);
    Clipped(f, kW, kH, 0, kH);
    Clipped(f, 0, kH, 0, 0);
}

void Rect(Figures& f, double x, double y, double w, double h) {
    Clipped(f, x, y, x + w, y);
    Clipped(f, x + w, y, x + w, y + h);
    Clipped(f, x + w, y + h, x, y + h);
    Clipped(f, x, y + h, x, y);
}

// Bricks of w by h, each row shifted by `shift` of a brick.
void Bricks(Figures& f, double w, double h, double shift) {
    for (double y = 0; y <= kH; y += h) Clipped(f, 0, y, kW, y);
    int row = 0;
    for (double y = 0; y < kH; y += h, ++row) {
        const double start = std::fmod(row * shift * w, w);
        for (double x = start; x <= kW; x += w) Clipped(f, x, y, x, std::min(y + h, kH));
    }
}

// A strip between two lines across the middle of the box.
constexpr double kStripLow = 25;
constexpr double kStripHigh = 65;

void StripEdges(Figures& f) {
    Clipped(f, 0, kStripLow, kW, kStripLow);
    Clipped(f, 0, kStripHigh, kW, kStripHigh);
}

const std::map<std::string, std::function<void(Figures&)>> kSamples = {
    {"single", [](Figures& f) { Parallel(f, 45, 10); }},
    {"cross",
     [](Figures& f) {
         Parallel(f, 45, 12);
         Parallel(f, -45, 12);
     }},
    {"3line",
     [](Figures& f) {
         for (int k = 0; k < 3; ++k) Parallel(f, 45, 21, 3.0 * k);
     }},
    {"imomezi", [](Figures& f) { Bricks(f, 30, 15, 0); }},
    {"umamezi", [](Figures& f) { Bricks(f, 30, 15, 0.5); }},
    {"hch_sym1",
     [](Figures& f) {
         // Stepping stones: 20 by 10, every second row shifted by half.
         int row = 0;
         for (double y = 5; y + 10 <= kH; y += 20, ++row) {
             for (double x = row % 2 == 0 ? 5 : 20; x + 20 <= kW; x += 30) Rect(f, x, y, 20, 10);
         }
     }},
    {"hch_sym2",
     [](Figures& f) {
         // Boards laid at 45 degrees, every pair turned against the next.
         for (double y = -30; y < kH + 30; y += 20) {
             for (double x = -30; x < kW + 30; x += 20) {
                 Clipped(f, x, y, x + 10, y + 10);
                 Clipped(f, x + 10, y + 10, x + 20, y);
             }
         }
         Box(f);
     }},
    {"hch_4line",
     [](Figures& f) {
         Parallel(f, 45, 15, 0, Pen(0x000000));
         Parallel(f, -45, 15, 0, Pen(0x0000FF));
         Parallel(f, 0, 15, 7, Pen(0xFF0000));
         Parallel(f, 90, 15, 7, Pen(0x00FF00));
     }},
    {"cirl1",
     [](Figures& f) {
         for (double y = 10; y < kH; y += 15) {
             for (double x = 10; x < kW; x += 15) f.circles.push_back(defaultdrawing::Circle(x, y, 4));
         }
     }},
    {"ten",
     [](Figures& f) {
         for (double y = 5; y < kH; y += 10) {
             for (double x = 5; x < kW; x += 10) f.points.push_back(defaultdrawing::Point(x, y, 3, 3));
         }
     }},
    {"hanen",
     [](Figures& f) {
         StripEdges(f);
         for (double x = 10; x + 10 <= kW; x += 20) {
             f.circles.push_back(defaultdrawing::Circle(x, kStripLow, 10, 0, kPi));
         }
     }},
    {"wariguri",
     [](Figures& f) {
         StripEdges(f);
         // Stones set on edge, leaning one way then the other.
         bool left = true;
         for (double x = 0; x + 15 <= kW; x += 15, left = !left) {
             Clipped(f, left ? x : x + 15, kStripLow, left ? x + 15 : x, kStripHigh);
         }
     }},
    {"tiban",
     [](Figures& f) {
         // The ground line with short strokes below it.
         Clipped(f, 0, kStripHigh, kW, kStripHigh);
         for (double x = 5; x + 10 <= kW; x += 10) Clipped(f, x + 10, kStripHigh, x, kStripHigh - 10);
     }},
    {"mixed",
     [](Figures& f) {
         // Solid and dashed lines by turns.
         Parallel(f, 45, 8, 0, Pen(), [](int i) { return Pen(0, i % 2 == 0 ? 0 : 5); });
     }},
    {"ziguzagu",
     [](Figures& f) {
         StripEdges(f);
         bool up = true;
         for (double x = 0; x + 15 <= kW; x += 15, up = !up) {
             Clipped(f, x, up ? kStripLow : kStripHigh, x + 15, up ? kStripHigh : kStripLow);
         }
     }},
    {"dan1",
     [](Figures& f) {
         // Soft insulation: half circles turning by turns between the edges.
         StripEdges(f);
         const double r = (kStripHigh - kStripLow) / 4;
         bool up = true;
         for (double x = r; x + r <= kW; x += 2 * r, up = !up) {
             const double y = kStripLow + 2 * r;
             f.circles.push_back(defaultdrawing::Circle(x, y + (up ? r : -r), r, up ? 0 : kPi, up ? kPi : 2 * kPi));
         }
     }},
    {"dan2",
     [](Figures& f) {
         // Board insulation: crossing strokes between the edges.
         StripEdges(f);
         for (double x = 0; x + 20 <= kW; x += 20) {
             Clipped(f, x, kStripLow, x + 20, kStripHigh);
             Clipped(f, x, kStripHigh, x + 20, kStripLow);
         }
     }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_hatch_samples <pattern name> <output file>\n");
        return 2;
    }
    const auto sample = kSamples.find(argv[1]);
    if (sample == kSamples.end()) {
        std::fprintf(stderr, "make_hatch_samples: no sample named %s\n", argv[1]);
        return 2;
    }
    Figures figures;
    sample->second(figures);
    char* args[2] = {argv[0], argv[2]};
    return defaultdrawing::Write(2, args, "make_hatch_samples", figures);
}
