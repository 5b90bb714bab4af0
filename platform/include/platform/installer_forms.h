// The window forms an installer shows: a frame over the whole screen that
// carries one picture, a modal dialog kept above the program's other
// windows, a modeless dialog centred on the screen, and a dialog of
// numbered steps with a start button, a status line and a progress bar.
//
// Qt-free like the rest of the window layer: the forms run headless in
// tests, and on a screen through whichever backend the program installed.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/progress.h"

// A top-level frame whose client area covers the screen and shows bitmap
// resource `bitmapId` at 1:1 from its top-left corner, clipped to the
// client area (a plain copy; what the picture does not cover keeps the
// class background).
class CPictureScreenFrame : public CFrameWnd {
public:
    explicit CPictureScreenFrame(UINT bitmapId) : bitmapId_(bitmapId) {}

    // Moves the frame to (0, 0) with the screen's width and height and
    // shows it.
    void CoverScreen();
    UINT PictureId() const { return bitmapId_; }

    void OnPaint();

protected:
    DECLARE_MESSAGE_MAP()

private:
    UINT bitmapId_;
};

// A modal dialog kept above every other window of the program while it is
// open and brought to the front when it opens (an installer's launcher, shown
// before anything else of the program).
class CAboveAllDialog : public CDialog {
public:
    using CDialog::CDialog;
    BOOL OnInitDialog() override;
};

// A modeless dialog created centred on the screen at its own size and given
// the keyboard, hidden or shown again as the program goes on.
class CScreenCentredDialog : public CDialog {
public:
    using CDialog::CDialog;
    // Makes the dialog from its template, shows it in front and gives it
    // the keyboard.
    BOOL CreateCentred(UINT templateId, CWnd* parent = nullptr);
};

// A modal dialog of numbered steps. Its template holds a mark control per
// step, a status line, a progress bar and the buttons IDOK (start) and
// IDCANCEL (stop). Before the start the user can only start or stop; the
// start disables both, runs RunSteps and ends the dialog with what it
// answers (IDOK when every step passed). Stop, Esc and the close box end it
// with IDCANCEL before the start and do nothing while the steps run.
//
// The state is a ProgressModel (progress.h): `fileName` the status line,
// `range` and `pos` the bar, `cancelled` a stop before the start.
class CStepProgressDialog : public CDialog {
public:
    struct Layout {
        std::vector<int> markIds;  // step 1 first
        int statusId = 0;
        int barId = 0;
    };
    CStepProgressDialog(UINT templateId, Layout layout, CWnd* parent = nullptr);

    // Puts the running mark into step `step` (1 first) and clears the one
    // shown before; 0 clears them all.
    void MarkStep(int step);
    int MarkedStep() const { return marked_; }
    // The status line: the first `limit` bytes of `text`, cut on a
    // character boundary.
    void ShowStatus(const char* text, size_t limit = 99);
    void SetRange(int n);
    void Advance();

    const ProgressModel& Model() const { return model_; }
    bool Started() const { return started_; }

    // The mark a running step shows.
    static constexpr const char* kRunningMark = "〆";

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // The steps, run once from the start button: IDOK when all passed.
    virtual int RunSteps() = 0;

private:
    Layout layout_;
    ProgressModel model_;
    int marked_ = 0;
    bool started_ = false;
};
