/*
 * Runs the finish symbol dialog around one record. A reset sets size 10 and kind 1, a spin move
 * rewrites the record's kind name through ChooseNumber, and BeforeSend saves the size under the
 * stem of that name.
 */
#include "machine/finish_symbol_dlg.h"

#include <cstring>
#include <string>

#include "machine/finish_figures.h"
#include "platform/controls.h"

BEGIN_MESSAGE_MAP(CFinishSymbolDlg, CPartDialog)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CFinishSymbolDlg& FinishSymbolDialog() {
    static CFinishSymbolDlg dialog;
    return dialog;
}

const part_presets::Layout& CFinishSymbolDlg::PresetLayout() {
    // The size at offset 204 as a double, then the 72 bytes after it: 80 in all.
    static const part_presets::Layout layout = {{204, 8, part_presets::Field::kDoubles},
                                                {212, 72, part_presets::Field::kRaw}};
    return layout;
}

CFinishSymbolDlg::CFinishSymbolDlg()
    : CPartDialogOf(Setup{CFinishSymbolCommand::kDialog,
                          &CFinishSymbolCommand::Table(),
                          {},
                          {},
                          library_preview::kFinish,
                          true,
                          true}) {
    BindNumber(kSize, 0);
}

std::string CFinishSymbolDlg::Stem() const { return finish_figures::StemOf(record_.kind); }

void CFinishSymbolDlg::ChooseNumber(int n) {
    n = n < 1 ? 1 : (n > finish_figures::kKinds ? finish_figures::kKinds : n);
    // The copy below brings no ending zero, so the field is cleared first; otherwise going from
    // kind 10 to 9 could leave old bytes behind the name.
    std::memset(record_.kind, 0, sizeof record_.kind);
    const std::string name = finish_figures::KindName(n);
    std::memcpy(record_.kind, name.data(), name.size());
    SetDlgItemText(kLabel, (std::to_string(n) + "/12").c_str());
    library_preview::InvalidateCell(this, setup_.preview.cell);
}

void CFinishSymbolDlg::ResetFields() {
    values_[0] = 10;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kSpin))) {
        // Positions run from 0 to 11, one below the kind number, hence the + 1 in OnVScroll.
        spin->SetRange(0, finish_figures::kKinds - 1);
        spin->SetPos(0);
    }
    ChooseNumber(1);
}

void CFinishSymbolDlg::OnVScroll(UINT, UINT, CScrollBar*) {
    const auto* spin = dynamic_cast<const CSpinButtonCtrl*>(GetDlgItem(kSpin));
    if (spin != nullptr) ChooseNumber(spin->GetPos() + 1);
}

void CFinishSymbolDlg::BeforeSend() {
    // The size and zeros: what the record holds after it.
    B_PART written = Record();
    // Offset 212 is the first byte after the size (204 + 8). Only the local copy is cleared, and a
    // failed save is reported without stopping anything here.
    std::memset(reinterpret_cast<char*>(&written) + 212, 0, 72);
    std::string failed;
    if (!part_presets::Save(Stem(), PresetLayout(), written, &failed)) TellUnwritten(failed);
}
