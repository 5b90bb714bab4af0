#include "shape/coord_line_dlg.h"

#include "platform/controls.h"

CCoordLineDlg::CCoordLineDlg() : CModuleDialogOf(kCoordLineTemplate) {
    NumberField(kStartX, &start_x);
    NumberField(kStartY, &start_y);
    NumberField(kEndX, &end_x);
    NumberField(kEndY, &end_y);
}

CCoordLineDlg& CCoordLineDlg::Instance() {
    static CCoordLineDlg dialog;
    return dialog;
}

// Any two points make a line, one of length 0 too.
bool CCoordLineDlg::ValuesPass(int) const { return true; }

std::vector<uint8_t> CCoordLineDlg::Payload(int) const {
    LINE line{};
    line.x1 = start_x;
    line.y1 = start_y;
    line.x2 = end_x;
    line.y2 = end_y;
    return PayloadOf(line);
}

// Shown again with the texts written anew; the values stay exactly as they
// were, not as the texts round them.
void CCoordLineDlg::ShowAgain(int focus, bool empty_end) {
    const double kept[] = {start_x, start_y, end_x, end_y};
    SetFocusField(focus);
    Show(1);
    SetFocusField(kStartX);
    if (empty_end) {
        SetDlgItemText(kEndY, "");
        SetDlgItemText(kEndX, "");
    }
    start_x = kept[0];
    start_y = kept[1];
    end_x = kept[2];
    end_y = kept[3];
}

void CCoordLineDlg::Execute() {
    SendParameters(CCoordLineCommand::kExecute);
    // The command may have ended meanwhile; the dialog then stays hidden.
    if (+CWorkList::data.mode == CCoordLineCommand::kCommand) ShowAgain(kStartX, false);
}

void CCoordLineDlg::Continue() {
    SendParameters(CCoordLineCommand::kChain);
    start_x = end_x;
    start_y = end_y;
    // An emptied end field keeps its number, which the next line takes
    // unless the user types another.
    if (+CWorkList::data.mode == CCoordLineCommand::kCommand) ShowAgain(kEndX, true);
}

void CCoordLineDlg::OnOK() { Execute(); }

BOOL CCoordLineDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == CCoordLineCommand::kExecute) {
            Execute();
            return TRUE;
        }
        if (LOWORD(wParam) == kContinue) {
            Continue();
            return TRUE;
        }
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallCoordLineDialog() {
    CoordLineHooks& hooks = CoordLineDialogHooks();
    hooks.show = [](int id) { CCoordLineDlg::Instance().ShowFor(id); };
    hooks.show_again = [] { CCoordLineDlg::Instance().Show(1); };
    hooks.hide = [] { CCoordLineDlg::Instance().Show(0); };
}
