/*
 * Feeds the figure command from its two bars and lets the command reach them through hooks. The
 * size bar turns its buttons, or a letter typed in its field, into records that Deliver hands
 * straight to the command. InstallFigureBars fills the hooks with lambdas that look the bars up
 * when called, so each bar object is made on first use.
 */
#include "drawing/figure_bars.h"

#include "drawing/figure_command.h"
#include "mode_dispatcher.h"
#include "platform/controls.h"
#include "PeerLink/PeerLink.h"
#include "shared/number_field.h"

// ---- The rectangle size bar ----

BEGIN_MESSAGE_MAP(CRectSizeBar, CDialog)
ON_CONTROL(EN_UPDATE, CValueBar::kValue, OnValueUpdate)
ON_COMMAND(CRectSizeBar::kXButton, OnX)
ON_COMMAND(CRectSizeBar::kYButton, OnY)
ON_COMMAND(CRectSizeBar::kReleaseButton, OnRelease)
END_MESSAGE_MAP()

CRectSizeBar::CRectSizeBar() : CValueBar(kTemplate) {}

int CRectSizeBar::Setup(int mode) {
    MakeOnce();
    BringMainWindowToFront();
    owner_ = mode == 116 ? mode : 0;
    return 1;
}

BOOL CRectSizeBar::OnInitDialog() {
    CDialog::OnInitDialog();
    decimals_ = CPeerLink::prt_pos;
    size_ = 100.0;
    ShowNumberField(*this, kValue, size_);
    return TRUE;
}

// A new module object for each record is enough, because the command keeps its state between
// events in statics and not in the object.
void CRectSizeBar::Deliver(DDE_BUF* record) {
    CFigureCommand module;
    module.OnCommand(record);
}

// A letter typed after the number works as a button. Typing 2, 5, 0 sets `size_` to 2, 25 and then
// 250; a following x leaves `size_` alone and sends 250 as the fixed x size, y does so for the
// other side, and f releases.
void CRectSizeBar::OnValueUpdate() {
    std::string text;
    const char letter = TakeLetter("fxy", &text);
    if (letter == 0) {
        std::string part1, part2;
        SplitValueText(text, &part1, &part2);
        ReadSinglePrecision(part1, &scratch_);
        size_ = scratch_;
        return;
    }
    switch (letter) {
        case 'x': Send(CFigureCommand::kSizeX, kEventKind, 1, size_); break;
        case 'y': Send(CFigureCommand::kSizeY, kEventKind, 1, size_); break;
        default: Send(CFigureCommand::kRelease, kReleaseKind, 0); break;
    }
    PutBackWithoutLetter(text);
}

void CRectSizeBar::OnX() {
    ShowBar(1);
    Send(CFigureCommand::kSizeX, kEventKind, 1, size_);
}

void CRectSizeBar::OnY() {
    ShowBar(1);
    Send(CFigureCommand::kSizeY, kEventKind, 1, size_);
}

void CRectSizeBar::OnRelease() {
    ShowBar(1);
    Send(CFigureCommand::kRelease, kReleaseKind, 0);
}

// ---- The figure command's bars ----

CConstraintBar& FigureConstraintBar() {
    static CConstraintBar bar;
    return bar;
}

CRectSizeBar& FigureRectSizeBar() {
    static CRectSizeBar bar;
    return bar;
}

void InstallFigureBars() {
    FigureBarHooks& hooks = FigureBars();
    hooks.setup = [](int id) {
        FigureConstraintBar().Setup(id);
        FigureRectSizeBar().Setup(id);
    };
    hooks.show_constraint = [](int show) { FigureConstraintBar().ShowBar(show); };
    hooks.show_size = [](int show) { FigureRectSizeBar().ShowBar(show); };
    hooks.hide = [] {
        FigureConstraintBar().ShowBar(0);
        FigureRectSizeBar().ShowBar(0);
    };
    hooks.align = [] { return FigureConstraintBar().Aligning() == 1; };
    // The pen palette and the layer setting leave the figure command current.
    hooks.start_command = [](int id) {
        CModeDispatcher dispatcher;
        dispatcher.StartCommand(id);
    };
}
