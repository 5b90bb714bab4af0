// The plan drawings of what a user feels (bench/user-feel.sh and the plan
// cases of korvo_app_bench): writes the plan of blocks of flats of
// plan_drawing.h with about N figures as a native drawing, the same drawing
// every time for one N.
//
//   korvo_bench_plan <figures> <out.zem>
//
// Ends 0 when the file was written; the store lives in a private home
// folder of this run alone.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ZemFile/ZemFile.h"
#include "bench_support.h"
#include "plan_drawing.h"
#include "zeminfo/defaults.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

class Drawing : public CZemFile {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofLine;
    using CSingleList::EofWord;
    using CSingleList::SaveCircle;
    using CSingleList::SaveLine;
    using CSingleList::SaveWord;
};

// The drawing table as a new drawing of a fresh home has it (its 16 groups
// and 256 layers, the storeys' among them, its line kinds, widths and
// fonts): the drawing file carries it. False when the tables could not
// grow.
bool UseNewDrawingTable(CZemInfo& zem) {
    _TABLE& t = *CZemInfo::_tbl;
    const DefaultTableParts parts = DefaultTable();
    const std::vector<FONT_REC> fonts = DefaultFonts();
    t.head = parts.head;
    t.head.fonts = static_cast<int16_t>(fonts.size());
    t.head.pens = 0;
    if ((zem.AllocLocalMemory1() != 1 && CZemInfo::TableCapacity(0) < t.head.groups) ||
        (zem.AllocLocalMemory2() != 1 && CZemInfo::TableCapacity(1) < t.head.layers) ||
        (zem.AllocLocalMemory3() != 1 && CZemInfo::TableCapacity(2) < t.head.fonts)) {
        return false;
    }
    for (int g = 0; g < t.head.groups; ++g) t.group[g] = DefaultGroup(g);
    for (int l = 0; l < t.head.layers; ++l) t.layer[l] = DefaultLayer(l);
    for (size_t f = 0; f < fonts.size(); ++f) t.font[f] = fonts[f];
    std::memcpy(t.lkind, parts.lkind, sizeof t.lkind);
    std::memcpy(t.line_width, parts.line_width, sizeof t.line_width);
    return t.head.layers > plan_drawing::kBlockLayer;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <figures> <out.zem>\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long figures = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || figures < 1 || figures > 20000000) {
        std::fprintf(stderr, "%s: the figure count must be 1 to 20000000\n", argv[0]);
        return 2;
    }
    bench::UsePrivateHome("korvo-plan");
    CZemInfo zem;
    if (!bench::WriteEmptyLayerSets() || !UseNewDrawingTable(zem)) {
        std::fprintf(stderr, "%s: the table of a new drawing could not be had\n", argv[0]);
        return 1;
    }
    Drawing drawing;
    drawing.FreeMemory();
    bool written = false;
    if (drawing.AllocateMemory("BenchPlan.1") == 1) {
        const plan_drawing::Figures plan = plan_drawing::Make(figures);
        if (plan_drawing::Store(drawing, plan)) {
            CZemInfo::b_mode.backup = 0;
            written = drawing.WriteFile(argv[2], kTag50, CZemInfo::_tbl) == 1;
        }
    }
    drawing.FreeMemory();
    if (!written) std::fprintf(stderr, "%s: %s was not written\n", argv[0], argv[2]);
    return written ? 0 : 1;
}
