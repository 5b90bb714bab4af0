/*
 * Maps the stored shape number to a list index and back, with the order of kShapes as the link:
 * "square" is index 4, shape 5.
 */
#include "shared/point_shapes.h"

#include "platform/controls.h"

namespace {
const char* const kShapes[] = {"asterisk", "circle", "dot", "plus", "square", "triangle", "X"};
constexpr int kShapeCount = static_cast<int>(sizeof kShapes / sizeof kShapes[0]);
}  // namespace

void FillPointShapes(CDialog& dialog, int id, uint8_t shape) {
    auto* shapes = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    if (shapes == nullptr) return;
    for (const char* s : kShapes) shapes->AddString(s);
    // Shape 0 gives -1, which leaves nothing selected.
    shapes->SetCurSel(shape - 1);
}

void ReadPointShape(CDialog& dialog, int id, uint8_t* shape) {
    auto* shapes = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    const int i = shapes != nullptr ? shapes->GetCurSel() : -1;
    // A missing list also ends as -1 here.
    if (i >= 0 && i < kShapeCount) *shape = static_cast<uint8_t>(i + 1);
}
