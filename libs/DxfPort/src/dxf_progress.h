// The progress window of a DXF conversion and the throttled message pump
// of the conversion loops.
//
//   CDxfProgressDlg progress;            // open, goOn == 1
//   progress.SetFileName("plan.dxf");
//   progress.SetMessage("HEADERを読み込み中");
//   for (...) { ...; progress.SetPos(i); if (!progress.CheckMessage()) break; }
//
// The window is dialog 1290 "DXF変換" where the program has it, else the
// platform's own converter layout under the same caption. It is centred on
// the size of the program's frame window (CPeerLink::Fwnd), or on the
// screen where there is none (the parts-library manager and the mail
// program read DXF without one). "中止" sets goOn to 0 and closes the
// window; the loop sees it after its next pump.
#pragma once

#include <functional>

#include "platform/progress.h"
#include "platform/types.h"

// Passes the message pump on at most once every kIntervalMs of the tick
// count: a pump per line read would cost more than the reading, while the
// window stays as live at this rate.
class CDxfMessagePump {
public:
    static constexpr DWORD kIntervalMs = 30;

    // `pump` stands in for CheckMessage (tests); empty: CheckMessage.
    explicit CDxfMessagePump(std::function<int()> pump = {});

    // Pumps on the first call and then whenever kIntervalMs have gone since
    // the last pump; 1 when it pumped, 0 when the call was passed over.
    int Pump();

private:
    std::function<int()> pump_;
    bool pumped_ = false;
    DWORD last_ = 0;
};

class CDxfProgressDlg {
public:
    static constexpr UINT kTemplateId = 1290;

    // Opens the window and sets goOn to 1.
    CDxfProgressDlg();
    ~CDxfProgressDlg();  // closes the window
    CDxfProgressDlg(const CDxfProgressDlg&) = delete;
    CDxfProgressDlg& operator=(const CDxfProgressDlg&) = delete;

    void SetFileName(const char* text);  // text 956
    void SetMessage(const char* text);   // text 957, the phase
    // The bar's range 0 .. n, n as a 16-bit value; the position stays.
    void SetRange(int n);
    void SetPos(int n);

    // Pumps the window messages (throttled as CDxfMessagePump) and answers
    // goOn: 0 once "中止" has been pressed.
    int CheckMessage();

    // 1 while the conversion may go on, 0 once the user stopped it.
    int goOn = 0;

    BOOL IsOpen() const { return window_.IsOpen(); }
    HWND GetSafeHwnd() const { return window_.GetSafeHwnd(); }
    const ProgressModel& Model() const { return window_.Model(); }
    // Presses "中止" as the user would: seen after the next pump.
    void PressCancel() { window_.PressCancel(); }

private:
    CProgressWindow window_;
    CDxfMessagePump pump_;
};
