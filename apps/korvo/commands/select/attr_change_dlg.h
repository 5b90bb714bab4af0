// "属性変更" and "変更属性": the attribute change's dialogs.
//
// "属性変更" (300) is the module's modeless dialog, one object for the
// program's life, made hidden at the command's first start. It edits one
// ATTR_CHANGE record that keeps its values from one use to the next: the
// coordinate group and layer (their lists), the line kind (its list), the
// line width (the slider, 1 to 10, with its width in millimetres beside
// it), the colour (sixteen swatches, whose colour is read from the
// dialog's surface where the user clicks, or "その他の色"), and all but the
// group at once from a pen group. "更新 (&D)" (also Enter) opens "変更属性"
// (317), where the user ticks which attributes to apply; its OK sends the
// record to the module, its cancel sends nothing and the dialog stays.
// "ｷｬﾝｾﾙ", Escape and the close box end the command.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "select/attr_change_command.h"
#include "shared/module_dialog.h"

constexpr UINT kAttrChangeTemplate = 300;
constexpr UINT kAttrChoiceTemplate = 317;

// "変更属性": the five change flags of `record`, written back on OK only.
class CAttrChoiceDlg : public CWhiteDialog {
public:
    static constexpr int kGroup = 220;
    static constexpr int kLayer = 221;
    static constexpr int kColour = 222;
    static constexpr int kLineWidth = 223;
    static constexpr int kLineKind = 224;

    explicit CAttrChoiceDlg(ATTR_CHANGE* record);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The working copies, in the order of the record's flags: group,
    // layer, line kind, colour, line width.
    uint8_t flags[5] = {};

protected:
    void OnBox(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    ATTR_CHANGE* record_;
};

using CAttrChangeDlgBase = CModuleDialogOf<CAttrChangeCommand>;

class CAttrChangeDlg : public CAttrChangeDlgBase {
public:
    static constexpr int kPenGroups = 269;
    static constexpr int kWidthText = 975;
    static constexpr int kWidth = 264;
    static constexpr int kGroups = 266;
    static constexpr int kLayers = 267;
    static constexpr int kLineKinds = 268;
    static constexpr int kCurrentColour = 956;
    static constexpr int kFirstSwatch = 957;  // 957-972
    static constexpr int kSwatches = 16;
    static constexpr int kOtherColour = 18;

    CAttrChangeDlg();
    static CAttrChangeDlg& Instance();

    // Made hidden the first time, its lists filled again afterwards, the
    // width text set and the main window brought forward.
    int Prepare();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // Dialog 317 on the record, then the record to the module: 1 sent, 0
    // when 317 was cancelled (nothing sent, the dialog stays).
    int SendAttributes();

    const ATTR_CHANGE& Record() const { return record_; }
    ATTR_CHANGE& Record() { return record_; }
    // "w.wmm": the drawing table's width of the record's width number.
    std::string WidthText() const;

protected:
    int RecordKind(int code) const override;
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    void FillPenGroups();
    void FillLists();
    void ShowWidth();
    void ShowCurrentColour();
    void TakePenGroup();
    void OtherColour();

    ATTR_CHANGE record_{};
    int decimals_ = 1;
};

// The module's dialog hooks bound to the dialog.
void InstallAttrChangeDialog();
