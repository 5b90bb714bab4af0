// The angle a called object is placed at, asked before the object view
// decides: one number in degrees, opened at the mouse cursor with "0".
// Each change of the text is read as "%f" reads it; a text that holds no
// finite number keeps the angle read last.
#pragma once

#include <string>

#include "libmanager_resources.h"
#include "platform/dialog.h"

namespace libmanager {

class CSymbolAngleDlg : public CDialog {
public:
    static constexpr UINT kTemplate = kSymbolAngleDialog;
    static constexpr int kAngleEdit = 1020;

    explicit CSymbolAngleDlg(CWnd* parent = nullptr);

    // The degrees read last, as single precision and widened.
    float Angle() const { return angle_; }
    double Degrees() const { return degrees_; }

    BOOL OnInitDialog() override;
    void OnAngleChanged();
    DECLARE_MESSAGE_MAP()

private:
    char text_[500] = {};
    float angle_ = 0;
    double degrees_ = 0;
};

// The radians the object view sends for `degrees`, by the exchange's pi.
double SymbolAngleRadians(double degrees);

}  // namespace libmanager
