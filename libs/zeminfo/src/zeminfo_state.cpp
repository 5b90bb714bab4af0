// The drawing state: the static members, the first construction of a
// process, the pick flags, paper sizes and the working extent.
#include <cstring>
#include <new>

#include "header_internal.h"
#include "platform/memory.h"
#include "platform/wnd.h"
#include "zeminfo/zeminfo.h"

_TABLE* CZemInfo::_tbl = nullptr;
double* CZemInfo::xRate = nullptr;
double* CZemInfo::yRate = nullptr;
RECT CZemInfo::WndRect = {};
MV_DSP CZemInfo::Move = {};
F_DSP CZemInfo::f_dsp = {};
MS_LST CZemInfo::ms = {};
B_SNAP CZemInfo::b_snap = {};
B_MODE CZemInfo::b_mode = {};
LPATH CZemInfo::b_lpath = {};
BMDI CZemInfo::b_mdi = {};
DPT* CZemInfo::ext1 = nullptr;
DPT* CZemInfo::ext2 = nullptr;
double* CZemInfo::x_rate = nullptr;
double* CZemInfo::y_rate = nullptr;
int16_t CZemInfo::msr_pos = 0;
uint32_t CZemInfo::id_timer = 0;
char CZemInfo::version[100] = {};
bool CZemInfo::initialised = false;
CZemInfo::HomeDirState CZemInfo::home_state = CZemInfo::kHomeDirNotRead;
char CZemInfo::b_version[100] = {};
char CZemInfo::HomeDir[CZemInfo::kHomeDirBytes] = {};
int CZemInfo::touch_layer = 0;
int CZemInfo::touch_attr = 0;
int CZemInfo::f_selected = 0;

namespace {

constexpr char kCurrentVersion[] = "Korvo-3D-Vr5.0";

struct PaperSize {
    char name[3];
    int width;   // landscape
    int height;
};

constexpr PaperSize kPaperSizes[] = {
    {"A0", 1189, 841}, {"A1", 841, 594}, {"A2", 594, 420}, {"A3", 420, 297},
    {"A4", 297, 210},  {"A5", 210, 148}, {"A6", 148, 105}, {"B3", 515, 364},
    {"B4", 364, 257},  {"B5", 257, 182}, {"B6", 182, 128},
};

}  // namespace

CZemInfo::CZemInfo() : aperture(5) { SetInitData(); }

CZemInfo::~CZemInfo() = default;

// Every caller relies on the tables existing once an object is made, so a
// first construction that cannot have them throws std::bad_alloc instead
// of leaving a half-made state behind.
int CZemInfo::SetInitData() {
    if (initialised) return 1;
    _tbl = static_cast<_TABLE*>(VirtualAlloc(nullptr, sizeof(_TABLE), MEM_COMMIT, PAGE_READWRITE));
    if (!_tbl) throw std::bad_alloc();
    SetHomeDir();
    if (!AllocLocalMemory1() || !AllocLocalMemory2() || !AllocLocalMemory3() ||
        !AllocLocalMemory4()) {
        FreeMemory();
        throw std::bad_alloc();
    }
    // Set with the tables, once: a later construction writes no static, so
    // that the pool's threads can make converters of their own.
    std::memset(b_version, 0, sizeof(b_version));
    std::memcpy(b_version, kCurrentVersion, sizeof(kCurrentVersion));
    initialised = true;
    return 1;
}

int CZemInfo::GetVersion(char* buffer) {
    if (!buffer) return 0;
    std::memcpy(buffer, b_version, sizeof(b_version));
    return 1;
}

int CZemInfo::TouchedLayer() { return touch_layer; }
int CZemInfo::TouchedAttr() { return touch_attr; }
int CZemInfo::Selected() { return f_selected; }

int CZemInfo::SetTouchLayerFlag() { return touch_layer = 1; }
int CZemInfo::SetTouchAttrFlag() { return touch_attr = 1; }
int CZemInfo::SetSelectedFlag() { return f_selected = 1; }

int CZemInfo::ClearTouchLayerFlag() {
    touch_layer = 0;
    return 1;
}

int CZemInfo::ClearTouchAttrFlag() {
    touch_attr = 0;
    return 1;
}

int CZemInfo::ClearSelectedFlag() {
    f_selected = 0;
    return 1;
}

bool zeminfo_header::StandardPaperSize(const char* name, int orientation, int* width,
                                       int* height) {
    if (!name) return false;
    for (const PaperSize& paper : kPaperSizes) {
        if (name[0] != paper.name[0] || name[1] != paper.name[1]) continue;
        bool portrait = orientation == kPortrait;
        *width = portrait ? paper.height : paper.width;
        *height = portrait ? paper.width : paper.height;
        return true;
    }
    return false;
}

int CZemInfo::GetPaperSize(const char* name, int orientation, int* width, int* height) {
    if (width && height) zeminfo_header::StandardPaperSize(name, orientation, width, height);
    return 1;
}

int CZemInfo::SetWrkExtent(const char* name, int orientation) {
    if (!_tbl) return 1;
    DRAW_HEADER& drawing = _tbl->head.drawing;
    int width = drawing.paper_width;
    int height = drawing.paper_height;
    GetPaperSize(name, orientation, &width, &height);
    drawing.paper_width = width;
    drawing.paper_height = height;
    if (drawing.scroll_bars == 1) {
        const HWND window = drawing.window;
        // A size read from a damaged file may be the one int without a negative.
        const auto negated = [](int v) { return v == INT32_MIN ? INT32_MAX : -v; };
        SetScrollRange(window, SB_HORZ, negated(width), width, FALSE);
        SetScrollRange(window, SB_VERT, negated(height), height, FALSE);
        SetScrollPos(window, SB_HORZ, 0, TRUE);
        SetScrollPos(window, SB_VERT, 0, TRUE);
        ShowScrollBar(window, SB_BOTH, TRUE);
    }
    return 1;
}
