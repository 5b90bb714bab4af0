// The pictures of the reinforcing-bar dialogs, one drawing per kind named
// by the first argument: the hook kinds ("rcbone1" none, "rcbone2"
// right-angle, "rcbone3" semicircular, "rcbone4" acute) at a bar's end,
// the joint kinds ("rc_hand1" lap, "rc_hand2" mechanical tension,
// "rc_hand3" mechanical compression, "rc_hand4" gas pressure) on a bar, and
// the assembly-bar shapes ("rcbstr1" open rectangle, "rcbstr2" bent bar,
// "rcbstr3" slanted bar). Each is drawn larger than the dialog's cell, so
// the dialog scales it down to fit.
#include <cmath>
#include <cstring>
#include <string>

#include "default_drawing.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;

using defaultdrawing::Circle;
using defaultdrawing::Figures;
using defaultdrawing::Line;

// A bar from the left to x = 0, its hook at that end.
void Hook(int kind, Figures* f) {
    f->lines.push_back(Line(-200, 0, 0, 0));
    switch (kind) {
        case 2: f->lines.push_back(Line(0, 0, 0, 80)); break;
        case 3:
            f->circles.push_back(Circle(0, 25, 25, -kPi / 2, kPi / 2));
            f->lines.push_back(Line(0, 50, -80, 50));
            break;
        case 4: f->lines.push_back(Line(0, 0, -60, 60)); break;
        default: break;
    }
}

// Two bars meeting in the middle, the joint between them.
void Joint(int kind, Figures* f) {
    switch (kind) {
        case 1:
            f->lines.push_back(Line(-200, 0, 50, 0));
            f->lines.push_back(Line(-50, 20, 200, 20));
            break;
        case 2:
            f->lines.push_back(Line(-200, 0, 200, 0));
            f->lines.push_back(Line(-40, -20, 40, -20));
            f->lines.push_back(Line(-40, 20, 40, 20));
            f->lines.push_back(Line(-40, -20, -40, 20));
            f->lines.push_back(Line(40, -20, 40, 20));
            f->lines.push_back(Line(0, 30, 0, -30));
            break;
        case 3:
            f->lines.push_back(Line(-200, 0, 200, 0));
            f->lines.push_back(Line(-20, -30, -20, 30));
            f->lines.push_back(Line(20, -30, 20, 30));
            f->lines.push_back(Line(-50, 15, 50, 15));
            break;
        default: {
            f->lines.push_back(Line(-200, 0, 200, 0));
            PTDT p{};
            p.header = defaultdrawing::Header();
            p.header.line_kind = 3;
            p.size = 30;
            f->points.push_back(p);
            break;
        }
    }
}

void Assembly(int shape, Figures* f) {
    const double a = 250, b = 100, c = 50;
    switch (shape) {
        case 1:
            f->lines.push_back(Line(-a / 2, b / 2, -c / 2, b / 2));
            f->lines.push_back(Line(-a / 2, b / 2, -a / 2, -b / 2));
            f->lines.push_back(Line(-a / 2, -b / 2, a / 2, -b / 2));
            f->lines.push_back(Line(a / 2, -b / 2, a / 2, b / 2));
            f->lines.push_back(Line(a / 2, b / 2, c / 2, b / 2));
            break;
        case 2:
            f->lines.push_back(Line(-a / 2, b / 2, -a / 2 - b, -b / 2));
            f->lines.push_back(Line(-a / 2, b / 2, a / 2, b / 2));
            f->lines.push_back(Line(a / 2, b / 2, a / 2 + b, -b / 2));
            break;
        default: {
            const double k = a / 2 * std::cos(kPi / 4);
            f->lines.push_back(Line(k, k, -k, -k));
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_rebar_pictures <rcbone1-4|rc_hand1-4|rcbstr1-3> <output file>\n");
        return 2;
    }
    const std::string name = argv[1];
    Figures picture;
    auto numbered = [&](const char* stem, int most) {
        const size_t n = std::strlen(stem);
        if (name.size() != n + 1 || name.compare(0, n, stem) != 0) return 0;
        const int k = name[n] - '0';
        return k >= 1 && k <= most ? k : 0;
    };
    if (const int k = numbered("rcbone", 4)) {
        Hook(k, &picture);
    } else if (const int k2 = numbered("rc_hand", 4)) {
        Joint(k2, &picture);
    } else if (const int k3 = numbered("rcbstr", 3)) {
        Assembly(k3, &picture);
    } else {
        std::fprintf(stderr, "make_rebar_pictures: no picture %s\n", argv[1]);
        return 2;
    }
    char* write_args[2] = {argv[0], argv[2]};
    return defaultdrawing::Write(2, write_args, "make_rebar_pictures", picture);
}
