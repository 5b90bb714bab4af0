// Dialog 244: the modeless dialog of the symbols 641-646 (through pillar,
// brace, cross brace, break line, arrow, compass). It shows the kind in its
// list and as its caption, the sizes A-D (millimetres on the sheet) of
// which the kind uses the first one, three or four, and the kind's picture.
// Choosing another kind switches the command: the decide carries the id of
// the kind now chosen. The cancel ends the command.
//
// One object for the program's life; its window is made hidden at the
// first start of 641-646 and then only shown and hidden. One set of sizes
// serves every kind and stays for the whole run.
#pragma once

#include <functional>
#include <string>

#include "records/dde_buf.h"
#include "shared/white_dialog.h"

constexpr UINT kArchSymbolTemplate = 244;

class CArchSymbolDlg : public CWhiteDialog {
public:
    static constexpr int kKind = 266;
    static constexpr int kCell = 956;
    static constexpr int kFirstLabel = 957;
    static constexpr int kSizeFields[4] = {106, 107, 108, 109};
    static constexpr int kDecide = 902;
    static constexpr int kCancel = 323;
    static constexpr int kFirstKind = 641;
    static constexpr int kLastKind = 646;

    CArchSymbolDlg();

    // Made hidden when it is not yet (initialised then), showing kind `id`
    // (another id leaves the kind and the enabled edits as they were), the
    // main window brought forward. 1; 0 when the window cannot be made.
    int OpenDialog(int id);
    // 0 when the window was never made; 0 hides it, 1 shows it in front
    // with size A selected. 1 otherwise.
    int ShowDialog(int mode);
    bool Made() const;

    int SendDecide();
    void SendCancel();

    int Command() const { return command_; }
    double Size(int k) const { return sizes_[k]; }
    // The kind's part drawing.
    static std::string PictureOf(int id);

    void SetDelivery(std::function<int(DDE_BUF*)> deliver) { deliver_ = std::move(deliver); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void FillControls();
    void TakeKind();
    int Deliver(DDE_BUF* record);

    double sizes_[4] = {10, 5, 10, 5};
    int command_ = 0;
    // One number scratch per field: a text that is no number keeps that
    // field's own last value.
    float parsed_[4] = {};
    bool created_ = false;
    bool filling_ = false;
    std::function<int(DDE_BUF*)> deliver_;
};

CArchSymbolDlg& ArchSymbolDialog();
