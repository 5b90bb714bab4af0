// "記号" (328): the modeless dialog of the fitting and opening marks (639).
// The user chooses the kind of mark ("建具記号" with two texts, "開口部記号"
// with three), types its texts, radius (millimetres on the sheet) and
// angle (degrees), chooses the font of its texts among the drawing's fonts
// and sees the kind's picture in the cell. The decide hands the record and
// the font name to the symbol module; the cancel ends the command.
//
// One object for the program's life; its window is made hidden at the
// first start of 639 and then only shown and hidden, so the values the
// user left stay for the next use.
#pragma once

#include <functional>
#include <string>

#include "records/annotation.h"
#include "records/dde_buf.h"
#include "shared/white_dialog.h"

constexpr UINT kFittingMarkTemplate = 328;

class CFittingMarkDlg : public CWhiteDialog {
public:
    static constexpr int kKind = 266;
    static constexpr int kFonts = 267;
    static constexpr int kCell = 956;
    static constexpr int kText1 = 106;
    static constexpr int kText2 = 139;
    static constexpr int kText3 = 108;
    static constexpr int kText3Label = 958;
    static constexpr int kRadius = 110;
    static constexpr int kAngle = 141;
    static constexpr int kDecide = 902;
    static constexpr int kCancel = 323;
    static constexpr int kCommand = 639;
    static constexpr int kFontBytes = 256;
    // A typed text keeps at most this many bytes and its zero.
    static constexpr size_t kTextBytes = 99;

    CFittingMarkDlg();

    // Made hidden when it is not yet (initialised then), the main window
    // brought forward, the font list refilled from the drawing and the font
    // selected. 1; 0 when the window cannot be made.
    int OpenDialog();
    // 0 when the window was never made; 0 hides it, 1 shows it in front
    // with the first text selected. 1 otherwise.
    int ShowDialog(int mode);
    bool Made() const;

    // The decide: the record and font name to the module, then hidden. 1.
    int SendDecide();
    // The cancel to the module, then hidden.
    void SendCancel();

    const B_SIGN& Record() const { return record_; }
    const char* Font() const { return font_; }
    // The part drawing of the kind shown ("SIGN1.zem", "SIGN2.zem"); empty
    // for another kind.
    static std::string PictureOf(int kind);

    // Where the records go (a module object on this call's stack unless
    // set otherwise).
    void SetDelivery(std::function<int(DDE_BUF*)> deliver) { deliver_ = std::move(deliver); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void RefreshControls();
    void UpdateKindControls();
    void TakeKind();
    void ReadText(int id, char* field);
    int Deliver(DDE_BUF* record);

    B_SIGN record_{};
    char font_[kFontBytes] = {};
    // One number scratch per field: a text that is no number keeps that
    // field's own last value.
    float parsed_radius_ = 0;
    float parsed_angle_ = 0;
    bool created_ = false;
    bool filling_ = false;
    std::function<int(DDE_BUF*)> deliver_;
};

// The one dialog of the run.
CFittingMarkDlg& FittingMarkDialog();
