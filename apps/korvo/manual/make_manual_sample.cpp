// The manual's first drawing: a small room plan on the A3 sheet at 1:1,
// its walls in lines, the rooms named in texts and the sizes given by
// dimension marks, as the getting-started part draws it. The manual shows
// it opened in korvo.
//
// Usage: make_manual_sample <output file>
#include "default_drawing.h"
#include "platform/sjis.h"
#include "sketch_marks.h"

namespace {

// As defaultdrawing::Write, with the drawing's one layer shown: a reader
// opens it in its window, where a hidden layer would show nothing.
int Write(int argc, char** argv, const defaultdrawing::Figures& figures) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_manual_sample <output file>\n");
        return 2;
    }
    defaultdrawing::detail::ScratchHome home;
    if (!home.ok() || !defaultdrawing::detail::PlainDrawing()) {
        std::fprintf(stderr, "make_manual_sample: cannot set up the drawing\n");
        return 1;
    }
    CZemInfo::_tbl->layer[0].state = kStateEditable;
    CopyTextField(CZemInfo::_tbl->layer[0].name, sizeof CZemInfo::_tbl->layer[0].name, "0");
    defaultdrawing::detail::Store store;
    const std::string name = std::string("korvo-sample.") + std::to_string(getpid());
    if (store.AllocateMemory(name.c_str(), kPageRecords, kPageRecords, kPageRecords, kPageRecords, kPageRecords) != 1) {
        std::fprintf(stderr, "make_manual_sample: cannot make the figure store\n");
        return 1;
    }
    AppendKindByPages(kSingleLines, figures.lines, [&](int32_t n, LINE* r) { store.SaveLine(n, r); },
                      [&] { store.EofLine(); });
    AppendKindByPages(kSingleTexts, figures.texts, [&](int32_t n, S_WORD* r) { store.SaveWord(n, r); },
                      [&] { store.EofWord(); });
    const int written = store.WriteFile(argv[1], CZemInfo::_tbl);
    store.FreeMemory();
    if (written != 1) {
        std::fprintf(stderr, "make_manual_sample: cannot write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using defaultdrawing::Line;
    defaultdrawing::Figures f;
    // The outline 240 x 150 with the partition, about the sheet's centre (the origin).
    const double x0 = -120, y0 = -75, w = 240, h = 150, split = 150;
    f.lines.push_back(Line(x0, y0, x0 + w, y0));
    f.lines.push_back(Line(x0 + w, y0, x0 + w, y0 + h));
    f.lines.push_back(Line(x0 + w, y0 + h, x0, y0 + h));
    f.lines.push_back(Line(x0, y0 + h, x0, y0));
    f.lines.push_back(Line(x0 + split, y0, x0 + split, y0 + h * 0.6));
    f.lines.push_back(Line(x0 + split, y0 + h * 0.8, x0 + split, y0 + h));
    f.texts.push_back(sketchmarks::Label("居間", x0 + split / 2, y0 + h / 2, 10));
    f.texts.push_back(sketchmarks::Label("寝室", x0 + split + (w - split) / 2, y0 + h / 2, 10));
    sketchmarks::Dimension(x0, y0, x0 + w, y0, -18, "2400", 8, &f);
    sketchmarks::Dimension(x0 + w, y0, x0 + w, y0 + h, -18, "1500", 8, &f);
    return Write(argc, argv, f);
}
