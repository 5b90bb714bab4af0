#include "rebar/section_bar_dlg.h"

#include <cmath>

#include "rebar/rebar_records.h"

namespace {
constexpr UINT kSectionBarTemplate = 369;
}  // namespace

CSectionBarDlg::CSectionBarDlg() : CModuleDialogOf(kSectionBarTemplate) {
    NumberField(kSize, &size);
    NumberField(kPitch, &pitch);
    SetFocusField(kSize);
}

CSectionBarDlg& CSectionBarDlg::Instance() {
    static CSectionBarDlg dialog;
    return dialog;
}

void CSectionBarDlg::SetupFor(int id) {
    if (id == CRebarCommand::kSectionLine) layout = 2;
    if (id == CRebarCommand::kSectionArc) layout = 3;
}

// The sections are set out at the pitch: 0 would never end, a negative
// pitch would walk off the line. A section has a size.
bool CSectionBarDlg::ValuesPass(int) const {
    return std::isfinite(pitch) && pitch > 0 && std::isfinite(size) && size > 0;
}

std::vector<uint8_t> CSectionBarDlg::Payload(int) const {
    B_RCBONE bar{};
    bar.layout = layout;
    bar.pitch = pitch;
    bar.size = size;
    return PayloadOf(bar);
}

void CSectionBarDlg::OnOK() { SendParameters(CRebarCommand::kDecide); }

void CSectionBarDlg::OnCancel() {
    if (Made()) ShowWindow(SW_HIDE);
}
