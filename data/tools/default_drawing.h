// The body of the generators of a new home's native drawings (pictures
// the dialogs show, stone outlines): figures put into the single-figure
// store of a plain drawing (one group at 1:1, one layer, A3 paper) and
// saved as a 5.0 drawing through CZemFile, to the file named on the
// command line. The generator runs with a scratch home of its own, so the
// save's temporary files never touch the user's.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "ZemFile/ZemFile.h"
#include "platform/file.h"
#include "records/figures.h"
#include "singleset/append_pages.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace defaultdrawing {

struct Figures {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
};

// A figure header of group 0, layer 0, in black, solid (line kind 0) and
// thin.
inline H_FIG Header() {
    H_FIG h{};
    h.line_kind = 0;
    h.line_width = 1;
    return h;
}

inline LINE Line(double x1, double y1, double x2, double y2, H_FIG header = Header()) {
    LINE l{};
    l.header = header;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

inline CIRL Circle(double x, double y, double r, double start = 0, double end = 2 * korvo_math::kPi,
                   H_FIG header = Header()) {
    CIRL c{};
    c.header = header;
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

inline PTDT Point(double x, double y, double size, int shape = 1, H_FIG header = Header()) {
    PTDT p{};
    p.header = header;
    p.header.line_kind = static_cast<uint8_t>(shape);
    p.x = x;
    p.y = y;
    p.size = size;
    return p;
}

namespace detail {

// The store's appends, which only the drawing's own classes reach.
class Store : public CZemFile {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofEllipse;
    using CSingleList::EofLine;
    using CSingleList::EofPoint;
    using CSingleList::EofWord;
    using CSingleList::SaveCircle;
    using CSingleList::SaveEllipse;
    using CSingleList::SaveLine;
    using CSingleList::SavePoint;
    using CSingleList::SaveWord;
};

inline bool PlainDrawing() {
    CZemInfo zem;
    _TABLE* t = CZemInfo::_tbl;
    t->head.groups = 1;
    t->head.layers = 1;
    if (zem.AllocLocalMemory1() != 1 || zem.AllocLocalMemory2() != 1) return false;
    GROUP_REC& group = t->group[0];
    std::memset(&group, 0, sizeof group);
    group.flags = 0x01;
    group.scale_x = 1;
    group.scale_y = 1;
    CZemInfo::xRate[0] = 1;
    CZemInfo::yRate[0] = 1;
    t->head.drawing.window = 0;
    t->head.drawing.paper_width = 420;
    t->head.drawing.paper_height = 297;
    CZemInfo::b_mode.backup = 0;
    return true;
}

// A scratch home with the TEMP files a save reads; removed afterwards.
class ScratchHome {
public:
    ScratchHome() {
        char pattern[] = "/tmp/korvo-gen-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        root_ = pattern;
        const std::string temp = root_ + "/TEMP";
        if (mkdir(temp.c_str(), 0700) != 0) return;
        LAYSET_HEAD none{};
        const std::string layers = temp + "/LAY_PAGE.DAT";
        std::FILE* f = std::fopen(layers.c_str(), "wb");
        if (f == nullptr) return;
        const bool written = std::fwrite(&none, sizeof none, 1, f) == 1;
        if (std::fclose(f) != 0 || !written) return;
        setenv("KORVO_HOME", root_.c_str(), 1);
        ok_ = true;
    }
    ~ScratchHome() {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    bool ok() const { return ok_; }

private:
    std::string root_;
    bool ok_ = false;
};

}  // namespace detail

// Usage: <tool> <output file>. 0 when written; the file is not left behind
// when it could not be written whole, so the build never ships a cut file.
inline int Write(int argc, char** argv, const char* tool, const Figures& figures) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", tool);
        return 2;
    }
    detail::ScratchHome home;
    if (!home.ok()) {
        std::fprintf(stderr, "%s: cannot make a scratch home\n", tool);
        return 1;
    }
    if (!detail::PlainDrawing()) {
        std::fprintf(stderr, "%s: cannot set up the drawing\n", tool);
        return 1;
    }
    detail::Store store;
    const std::string name = std::string("korvo-gen.") + std::to_string(getpid());
    if (store.AllocateMemory(name.c_str(), kPageRecords, kPageRecords, kPageRecords, kPageRecords, kPageRecords) != 1) {
        std::fprintf(stderr, "%s: cannot make the figure store\n", tool);
        return 1;
    }
    AppendKindByPages(kSinglePoints, figures.points, [&](int32_t n, PTDT* r) { store.SavePoint(n, r); },
                      [&] { store.EofPoint(); });
    AppendKindByPages(kSingleLines, figures.lines, [&](int32_t n, LINE* r) { store.SaveLine(n, r); },
                      [&] { store.EofLine(); });
    AppendKindByPages(kSingleCircles, figures.circles, [&](int32_t n, CIRL* r) { store.SaveCircle(n, r); },
                      [&] { store.EofCircle(); });
    AppendKindByPages(kSingleEllipses, figures.ellipses, [&](int32_t n, DAEN* r) { store.SaveEllipse(n, r); },
                      [&] { store.EofEllipse(); });
    AppendKindByPages(kSingleTexts, figures.texts, [&](int32_t n, S_WORD* r) { store.SaveWord(n, r); },
                      [&] { store.EofWord(); });
    const int written = store.WriteFile(argv[1], CZemInfo::_tbl);
    store.FreeMemory();
    if (written != 1) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", tool, argv[1], CZemFile::SaveFailureText(argv[1]).c_str());
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}

}  // namespace defaultdrawing
