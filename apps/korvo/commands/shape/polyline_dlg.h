// "ポリライン": the polyline command's dialog (209). Its tabs choose the
// segment family (" 線分 " lines, " 円弧 " arcs), its buttons the family's
// actions: for lines 角度 and 距離 (a typed angle or length through the
// modal "角度入力" and "寸法入力"), for arcs 反転, 半径 (a typed radius),
// 接線 and 中心. It holds a copy of the command's segment record, sends it
// with every button to the command, and shows the segment being drawn in
// its data view. Made hidden when the command starts, shown by the first
// click on the drawing, hidden when a chain ends; Esc and the close box
// end the command.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "platform/tabctrl.h"
#include "shape/polyline_command.h"
#include "shared/module_dialog.h"

constexpr UINT kPolylineTemplate = 209;
constexpr UINT kAngleInputTemplate = 283;
constexpr UINT kSizeInputTemplate = 284;
constexpr UINT kPolylineMenu = 140;

class CPolylineDlg : public CModuleDialogOf<CPolylineCommand> {
public:
    static constexpr int kTabs = 272;
    static constexpr int kFirst = 956;   // 角度 / 反転
    static constexpr int kSecond = 957;  // 距離 / 半径
    static constexpr int kTangent = 958;
    static constexpr int kCentre = 959;
    static constexpr int kFirstLabel = 985;
    static constexpr int kFirstValue = 965;

    CPolylineDlg();
    static CPolylineDlg& Instance();

    // Made when it is not there, left hidden, on the line tab.
    void MakeHidden();
    // Shown in front, on the tab of `record`'s family, with its data.
    void ShowRecord(const POLYLINE_PARAM& record);
    void HideIfMade();
    // The data view of `record`.
    void View(const POLYLINE_PARAM& record);

    const POLYLINE_PARAM& Copy() const { return copy_; }
    // The texts of the data view's values, in the form the view shows them.
    static std::string PointText(int decimals, double x, double y);
    static std::string DirectionText(int decimals, double radians, bool dms);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

protected:
    void OnTabChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void SetFamily(bool arcs);
    void SendCode(int code);
    void AskAngle();
    void AskLength();

    POLYLINE_PARAM copy_{};
    int decimals_ = 3;
    bool asking_ = false;  // a modal input is open
};

// "角度入力": an angle in degrees, typed as a number or as
// degrees/minutes/seconds ("30/15/20").
class CAngleInputDlg : public CDialog {
public:
    static constexpr int kField = 933;
    explicit CAngleInputDlg(CWnd* parent = nullptr) : CDialog(kAngleInputTemplate, parent) {}

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The degrees of `text`: a number, or up to three whole numbers d/m/s
    // read as d + m / 60 + s / 3600. False for a text that gives neither.
    static bool ParseAngleText(const char* text, float* degrees);

    float degrees = 0;
};

// "寸法入力": a length.
class CSizeInputDlg : public CDialog {
public:
    static constexpr int kField = 927;
    explicit CSizeInputDlg(CWnd* parent = nullptr) : CDialog(kSizeInputTemplate, parent) {}

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    float length = 0;
};

// The command's hooks bound to the dialog, its right-button menu and the
// pen and layer commands its menu starts.
void InstallPolylineDialog();
