// "線上任意点", the dialog of the point on line (319): the distance along
// the segment, the length of the new line and its slope (degrees,
// clockwise); "基準点" switches the end the distance counts from between the
// segment's start and end. The length must not be 0. See
// line_divide_dlg.h for what both segment dialogs do.
#pragma once

#include <cstdint>
#include <vector>

#include "edit/line_divide_dlg.h"

constexpr UINT kPointOnLineTemplate = 319;

class CPointOnLineDlg : public CSegmentDialog {
public:
    static constexpr int kDistance = 106;
    static constexpr int kLength = 139;
    static constexpr int kSlope = 108;
    static constexpr int kToggleBase = 956;

    CPointOnLineDlg();
    static CPointOnLineDlg& Instance();

    double distance = 0;
    double length = 0;
    double slope = 0;  // degrees
    DPT base{};         // the end the distance counts from

    // The record the buttons send.
    POINT_ON_LINE_REC Record() const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void SegmentTaken() override;
};
