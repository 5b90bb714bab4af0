// The two dialogs of bars drawn in plan. "配筋（平面図）" (358) gives the
// bars by start and end point their pitch, the polyline bar its corner
// radius and each end its hook; "配筋一括（平面図）" (362) gives the bars
// laid in a frame their angle and pitch, the mesh (bars both ways) and
// whether the frame is shown. Both also serve the attribute change of a
// placed bar.
//
// One object of each for the program's life; the values are set once when
// the window is made and stay across commands. "OK" (also Enter) hides the
// dialog and hands its values to the module as code 901; "ｷｬﾝｾﾙ" and Esc
// only hide it, keeping what was typed. The numbers go as typed: the
// module and the layout refuse what they cannot lay.
#pragma once

#include <cstdint>
#include <vector>

#include "rebar/rebar_command.h"
#include "rebar/rebar_records.h"
#include "shared/module_dialog.h"

class CPlanBarDlg : public CModuleDialogOf<CRebarCommand> {
public:
    static constexpr int kPolyline = 220;
    static constexpr int kCornerRadius = 106;
    static constexpr int kPitch = 107;
    static constexpr int kStartKind = 266;
    static constexpr int kEndKind = 267;
    static constexpr int kStartPreview = 956;
    static constexpr int kEndPreview = 957;
    // R, L and l of the start hook; those of the end hook follow at +3.
    static constexpr int kStartR = 139;
    static constexpr int kEndR = 142;

    CPlanBarDlg();
    static CPlanBarDlg& Instance();

    // The values the record is made of (the records are packed: the number
    // fields are bound to these).
    struct Hook {
        uint8_t shape = 0;
        double radius = 10;   // R
        double length = 100;  // L
        double length2 = 50;  // l
    };
    uint8_t polyline = 0;
    double pitch = 300;
    double corner_radius = 10;
    Hook start;
    Hook end;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Enable();
    void ToggledPolyline();
    void KindChosen(int list);
};

class CBulkPlanBarDlg : public CModuleDialogOf<CRebarCommand> {
public:
    static constexpr int kMesh = 220;
    static constexpr int kShowFrame = 221;
    static constexpr int kAngle = 106;
    static constexpr int kPitch = 107;
    static constexpr uint8_t kMeshBits = 0x01;
    static constexpr uint8_t kFrameBits = 0x10;

    CBulkPlanBarDlg();
    static CBulkPlanBarDlg& Instance();

    uint8_t show = kMeshBits | kFrameBits;
    double angle = 0;
    double pitch = 200;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

private:
    void Enable();
};
