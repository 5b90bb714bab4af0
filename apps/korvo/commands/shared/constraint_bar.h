// The small modeless bars the drawing commands of several families type
// numbers into while the mouse draws: the constraint bar "束縛条件" (fixed
// length or angle of the line or circle in progress, base-point offset,
// midpoints) here, and what every such bar shares (the rectangle size bar
// "矩形" of the figure command builds on it).
//
// A button press, or a letter typed at the end of the value, becomes a
// DDE_BUF event for the module that owns the bar. Each unit that uses a bar
// keeps an instance of its own; its window is made on the first Setup (and
// made again when the window system took it away) and then only shown and
// hidden.
#pragma once

#include <string>

#include "shared/white_dialog.h"
#include "platform/dialog.h"
#include "records/dde_buf.h"

// ---- The value text, shared by both bars ----

// The command letter (lower case) at the end of `text` when it is one of
// `letters` (lower case) in either case and something stands before it; 0
// otherwise. A letter needs a value before it, and a trail byte of a
// double-byte character is no letter.
char TrailingCommandLetter(const std::string& text, const char* letters);
// The text before the first comma and the text after it (empty without a
// comma), each cut to 49 bytes on a whole character.
void SplitValueText(const std::string& text, std::string* part1, std::string* part2);
// "d/m/s" (up to three whole numbers, missing ones 0) as the number of
// degrees written with "%f"; other text as it is.
std::string DegreesFromSlashes(const std::string& part);
// The number the part begins with into *scratch as single precision; a
// part that gives no finite number leaves it unchanged.
void ReadSinglePrecision(const std::string& part, float* scratch);

// What both bars share: the value edit, the owner mode, showing with the
// focus on the value, Enter keeping the bar open and the dialog colours.
class CValueBar : public CWhiteDialog {
public:
    static constexpr int kValue = 106;

    explicit CValueBar(UINT templateId);

    // 0 while the window was never made; n = 0 hides it, 1 shows it with
    // the value selected and focused. 1.
    int ShowBar(int n);
    void ShowAndFocus();
    int Owner() const { return owner_; }
    // The window is there: made, and not taken away since (as it is with
    // the main window it belongs to).
    bool Created() const;

    // Enter updates the dialog's data and leaves the bar open.
    void OnOK() override;
    // Esc (and the close box) is Esc on the drawing window: the main
    // window's release of the command, which also hides the bar.
    void OnCancel() override;

    // The event to the owner's module (the bars differ in the way).
    virtual void Deliver(DDE_BUF* record) = 0;

    // The kinds of the events a bar sends: a value or a button, and the
    // release of what was fixed.
    static constexpr int kEventKind = 6;
    static constexpr int kReleaseKind = 16;
    // The command the close box and Esc give the main window.
    static constexpr int kEscapeCommand = 323;

protected:
    // Makes the window on the first call, and again when it is gone.
    void MakeOnce();
    void Send(int code, int kind, int doubles, double v1 = 0, double v2 = 0);
    // Reads the edit (at most 99 bytes) into *text; the command letter it
    // ends in, of `letters`, or 0 when the text is a value to parse.
    char TakeLetter(const char* letters, std::string* text);
    // After a letter's action: the text without its letter back in the
    // edit (parsed again), selected and focused.
    void PutBackWithoutLetter(const std::string& text);

    int owner_ = 0;
    int decimals_ = 0;
    float scratch_ = 0;

private:
    bool created_ = false;
};

class CConstraintBar : public CValueBar {
public:
    static constexpr UINT kTemplate = 206;
    static constexpr int kOffsetButton = 958;
    static constexpr int kMidStartButton = 959;
    static constexpr int kMidEndButton = 960;
    static constexpr int kAngleButton = 956;
    static constexpr int kLengthButton = 957;
    static constexpr int kAlignCheck = 220;
    static constexpr int kReleaseButton = 10;
    // The codes of the events it sends its owner's module.
    static constexpr int kAngleCode = 914;
    static constexpr int kLengthCode = 915;
    static constexpr int kOffsetCode = 957;
    static constexpr int kMidStartCode = 958;
    static constexpr int kMidEndCode = 959;
    static constexpr int kReleaseCode = 10;

    CConstraintBar();

    // Makes the bar on the first call and sets it up, hidden, for command
    // `mode` (owner 0 for a command that does not use it); the check box
    // serves only the straight commands. 1.
    int Setup(int mode);
    // The horizontal/vertical setting: 1 on, 0 off.
    int Aligning() const { return align_; }
    double Value1() const { return value1_; }

    BOOL OnInitDialog() override;
    // Through the dispatcher to the owner mode's module.
    void Deliver(DDE_BUF* record) override;

protected:
    void OnValueUpdate();
    void OnOffset();
    void OnMidStart();
    void OnMidEnd();
    void OnAngle();
    void OnLength();
    void OnAlign();
    void OnRelease();
    DECLARE_MESSAGE_MAP()

private:
    void Parse(const std::string& text);
    // 角度: value 1 and value 2 in radians for the arcs and circles, value
    // 1 twice for the others.
    void SendAngle();

    int align_ = 1;
    double value1_ = 0;
    double value2_ = 0;
};

// The wall commands' own bar: it keeps their typed values apart from the
// figure commands'.
CConstraintBar& WallConstraintBar();
