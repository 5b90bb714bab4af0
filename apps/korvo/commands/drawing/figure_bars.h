// The figure command's own bars: its constraint bar, the rectangle size
// bar "矩形" (fixed width or height of the rectangle in progress), and
// their binding to the figure command's hooks.
#pragma once

#include "shared/constraint_bar.h"

class CRectSizeBar : public CValueBar {
public:
    static constexpr UINT kTemplate = 237;
    static constexpr int kXButton = 212;
    static constexpr int kYButton = 213;
    static constexpr int kReleaseButton = 214;

    CRectSizeBar();

    // As CConstraintBar::Setup; only the rectangle (116) owns it.
    int Setup(int mode);
    double Size() const { return size_; }

    BOOL OnInitDialog() override;
    // Straight to the figure command.
    void Deliver(DDE_BUF* record) override;

protected:
    void OnValueUpdate();
    void OnX();
    void OnY();
    void OnRelease();
    DECLARE_MESSAGE_MAP()

private:
    double size_ = 100.0;
};

// The figure command's own bars, bound to its hooks (FigureBars).
CConstraintBar& FigureConstraintBar();
CRectSizeBar& FigureRectSizeBar();
void InstallFigureBars();
