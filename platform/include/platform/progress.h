// The modeless progress window of long conversions, Qt-free.
//
//   int goOn = 1;
//   CProgressWindow progress;
//   progress.Open(1290, &goOn, mainWindow);   // 0: the layer's own layout
//   progress.SetFileName("plan.dxf");
//   progress.SetRange(n);
//   for (...) { ...; progress.SetPos(i); CheckMessage(); if (!goOn) break; }
//   progress.Close();
//
// The window is a dialog of the given template: text 956 names the file,
// text 957 the phase, the template's progress bar (whatever its id) shows
// the position, and the "中止" button (IDCANCEL, or a push button of that
// text), Esc and the close box stop the work: they set the caller's go-on
// flag to 0 and close the window. Like every button, "中止" is a message: the
// loop sees the flag only after it pumped (CheckMessage). The window opens
// centred on the owner's size without the owner's origin (x = W/2 - w/2,
// y = H/2 - h/2 in screen coordinates, each halving toward zero), or on the
// screen without an owner.
//
// The state is kept here whatever shows it, so tests read it headless
// (Model) and stop a run as the user would: PressCancel, or a rule that
// presses "中止" when the state first satisfies it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/types.h"

class CWnd;

// Ids of the default layout's controls (text ids as every template has them).
constexpr int kProgressFileTextId = 956;
constexpr int kProgressMessageTextId = 957;
constexpr UINT kDefaultProgressTemplate = 0;

struct ProgressModel {
    UINT templateId = 0;
    bool open = false;
    std::string fileName;  // CP932, text 956
    std::string message;   // CP932, text 957
    int range = 100;       // 0 .. range, a 16-bit value
    int pos = 0;           // within 0 .. range
    bool cancelled = false;
};

class CProgressWindow {
public:
    CProgressWindow();
    ~CProgressWindow();  // closes the window
    CProgressWindow(const CProgressWindow&) = delete;
    CProgressWindow& operator=(const CProgressWindow&) = delete;

    // Opens the window (closing one this object had open) and sets *goOn to 1.
    // FALSE when the template is not found; goOn is then left alone.
    BOOL Open(UINT templateId, int* goOn, CWnd* owner = nullptr);
    void Close();
    BOOL IsOpen() const;
    HWND GetSafeHwnd() const;

    void SetFileName(const char* text);
    void SetMessage(const char* text);
    // The range is 0 .. n with n sent as a 16-bit value: only its low 16 bits
    // count (70000 gives 4464). The position is kept within the range.
    void SetRange(int n);
    void SetPos(int n);
    void StepIt();  // one step of 1

    const ProgressModel& Model() const { return model_; }

    // Presses "中止" as the user would: queued, seen after the next pump.
    void PressCancel();

private:
    class Dialog;
    void Cancelled();
    void Changed();

    ProgressModel model_;
    int* goOn_ = nullptr;
    std::unique_ptr<Dialog> dialog_;
};

// Tests: a rule asked after every change of an open progress window; the
// first time it answers true, "中止" is pressed (as PressCancel). An empty
// function removes it.
void SetProgressCancelRule(std::function<bool(const ProgressModel&)> rule);

// The transient notice: a small captionless window with the text (at most
// 119 bytes kept) opens with its top-left corner at the cursor, a simple
// beep sounds, the calling thread waits `milliseconds` without handling any
// message (the notice is shown before the wait) and the window goes.
// Dialog template 174 when the program has it, else the same layout of the
// layer's own. Answers 1.
int ShowTransientMessage(const char* text, DWORD milliseconds);

class CTransientMessage {
public:
    // The notice for 500 milliseconds; answers 1.
    int Show(const char* text);
};

constexpr UINT kTransientMessageTemplate = 174;
constexpr int kTransientMessageTextId = 956;
