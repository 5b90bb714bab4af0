// "開口部" (325), the modeless parameter dialog of the opening command:
// opening size, offset, sill switch and base point. The wall module keeps
// one for the program's life; the values last entered are offered again at
// every show. 決定 (also Enter) hands the module a copy of the values,
// ｷｬﾝｾﾙ (also Esc and the close box) tells it to end.
#pragma once

#include <cstdint>
#include <functional>

#include "records/dde_buf.h"
#include "records/structural.h"
#include "shared/white_dialog.h"

constexpr UINT kOpeningTemplate = 325;

class COpeningDlg : public CWhiteDialog {
public:
    static constexpr int kWidth = 106, kOffset = 139, kSill = 220;
    static constexpr int kFirstBase = 231, kSecondBase = 232, kThirdBase = 233;
    static constexpr int kDecide = 902, kCancel = 323;
    static constexpr int kCommand = 616;

    COpeningDlg();

    // The window made hidden the first time, with the defaults; the main
    // window gets the foreground back. 1.
    int Setup();
    // 0 when the window was never made; 0 hides, 1 shows it in front with
    // the size selected. 1 otherwise.
    int ShowDialog(int show);
    // 決定: refused with a beep (the size selected again) while the size is
    // not above 0; else hidden, then the values sent. 1 when sent.
    int Decide(int code);
    // The cancel record to the module, then hidden.
    void CancelDialog();

    void SetDelivery(std::function<int(DDE_BUF*)> deliver) { deliver_ = std::move(deliver); }

    B_OPEN Params() const;
    bool Created() const { return created_ != 0; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Refresh();
    void Activate();
    int Send(int code, const void* payload, size_t bytes);

    int created_ = 0;
    int decimals_ = 0;
    uint8_t sill_ = 0;
    int16_t refpoint_ = 957;
    double width_ = 0, offset_ = 0;
    float width_parsed_ = 0, offset_parsed_ = 0;
    bool showing_ = false;
    std::function<int(DDE_BUF*)> deliver_;
};
