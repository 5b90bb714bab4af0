#include "civil/civil_colours.h"

#include "platform/controls.h"

namespace civil_colours {

namespace {
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
}  // namespace

const Entry kEntries[kCount] = {
    {"赤色", Rgb(255, 0, 0)},     {"黄色", Rgb(255, 255, 0)},     {"緑色", Rgb(0, 255, 0)},
    {"水色", Rgb(0, 255, 255)},   {"青色", Rgb(0, 0, 255)},       {"桃色", Rgb(255, 0, 255)},
    {"牡丹", Rgb(192, 0, 128)},   {"茶色", Rgb(192, 128, 64)},    {"橙色", Rgb(255, 128, 0)},
    {"薄緑色", Rgb(128, 192, 128)}, {"明青色", Rgb(0, 128, 255)},   {"青紫色", Rgb(128, 64, 255)},
    {"白色", Rgb(255, 255, 255)}, {"黒色", Rgb(0, 0, 0)},         {"明灰色", Rgb(192, 192, 192)},
    {"暗灰色", Rgb(128, 128, 128)},
};

int PositionOf(int32_t rgb) {
    for (int i = 0; i < kCount; ++i) {
        if (kEntries[i].rgb == rgb) return i;
    }
    return 0;
}

void Fill(CComboBox* list, int32_t rgb) {
    if (list == nullptr) return;
    list->ResetContent();
    for (const Entry& e : kEntries) list->AddString(e.name);
    list->SetCurSel(PositionOf(rgb));
}

}  // namespace civil_colours
