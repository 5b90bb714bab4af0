// The arrow previews of the dimension dialog: for arrow kind 1-11 (the
// first argument) a short dimension line with its two extension lines and
// the kind's heads at both ends, pointing inward, as the dimension commands
// build them, so that the preview shows what a dimension will carry.
#include <cstdlib>

#include "default_drawing.h"
#include "measureset/measureset.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_arrow_previews <arrow kind 1-11> <output file>\n");
        return 2;
    }
    const int kind = std::atoi(argv[1]);
    if (kind < 1 || kind > 11) {
        std::fprintf(stderr, "make_arrow_previews: no arrow kind %s\n", argv[1]);
        return 2;
    }
    // Larger than the preview box, so the dialog scales it down to fit;
    // a smaller drawing would be shown at its own, tiny size.
    constexpr double kHalf = 120, kReach = 60, kSize = 24;
    defaultdrawing::Figures preview;
    preview.lines.push_back(defaultdrawing::Line(-kHalf, 0, kHalf, 0));
    preview.lines.push_back(defaultdrawing::Line(-kHalf, -kReach, -kHalf, kReach / 2));
    preview.lines.push_back(defaultdrawing::Line(kHalf, -kReach, kHalf, kReach / 2));
    ARROW heads{};
    heads.kind1 = heads.kind2 = static_cast<uint8_t>(kind);
    heads.dir1 = heads.dir2 = 1;
    heads.size = kSize;
    heads.tip1 = DPT{-kHalf, 0};
    heads.tip2 = DPT{kHalf, 0};
    CMeasureList().MakeArrow(&heads);
    const H_FIG header = defaultdrawing::Header();
    for (int i = 0; i < heads.point_count && i < kArrowFigures; ++i) {
        PTDT p = heads.points[i];
        const uint8_t shape = p.header.line_kind;
        p.header = header;
        p.header.line_kind = shape != 0 ? shape : 1;
        preview.points.push_back(p);
    }
    for (int i = 0; i < heads.line_count && i < kArrowFigures; ++i) {
        LINE l = heads.lines[i];
        l.header = header;
        preview.lines.push_back(l);
    }
    for (int i = 0; i < heads.circle_count && i < kArrowFigures; ++i) {
        CIRL c = heads.circles[i];
        c.header = header;
        preview.circles.push_back(c);
    }
    char* write_args[2] = {argv[0], argv[2]};
    return defaultdrawing::Write(2, write_args, "make_arrow_previews", preview);
}
