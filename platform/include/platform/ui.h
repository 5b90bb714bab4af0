// Messages to the user: message boxes, beeps and the message pump of long
// loops.
//
// The window layer shows message boxes, sounds beeps and dispatches window
// messages through hooks it installs at start. Without a hook (headless
// programs and tests) nothing is shown: message boxes and beeps are written
// to a record that tests read, and a message box answers with a preset answer
// or else with its first button (IDOK for MB_OK and MB_OKCANCEL, IDYES for
// MB_YESNO and MB_YESNOCANCEL), the answer of a user who confirms without
// reading. Texts are the system's CP932 texts, handed on unconverted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

// The button group bits of a message box type.
constexpr UINT MB_TYPEMASK = 0x0000000F;

// Shows a message box owned by `owner` and returns the button chosen. The
// caption is null for the program's own title.
using MessageBoxHook =
    std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;
// Sounds the beep of the given kind (0xFFFFFFFF is the simple beep).
using MessageBeepHook = std::function<void(UINT type)>;
// Removes at most one waiting window message of the calling thread and
// dispatches it.
using MessagePumpHook = std::function<void()>;

// Installs a hook; an empty function goes back to the headless behaviour.
void SetMessageBoxHook(MessageBoxHook hook);
void SetMessageBeepHook(MessageBeepHook hook);
void SetMessagePumpHook(MessagePumpHook hook);

// The message boxes are written to the file at `path`, one a line, and
// answered with their first button (yes) instead of being shown: every
// program takes KORVO_MESSAGES=<file> from its environment so, for the
// tests that start it.
void WriteMessageBoxesTo(const std::string& path);

// A null text counts as empty.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// A message box with the program's title as caption and no owner.
int AfxMessageBox(const char* text, UINT type = MB_OK);

// Always TRUE.
BOOL MessageBeep(UINT type);

// Dispatches one waiting window message, if any, so that the windows keep
// painting and answering during a long loop; window procedures may therefore
// run inside the caller's loop. Returns 1. Exported under its plain name.
// The window layer's hook (wnd.h) shows what was drawn and dispatches
// everything waiting at the call, paints and due timers included.
extern "C" int CheckMessage();

// What a headless run showed, oldest first.
struct UiRecordEntry {
    enum class Kind { kMessageBox, kBeep };
    Kind kind = Kind::kBeep;
    HWND owner = kNoWindow;
    std::string text;     // CP932, empty for a beep
    std::string caption;  // CP932, empty for a beep or the program's title
    UINT type = 0;        // message box type or beep kind
    int answer = 0;       // the answer given, 0 for a beep
};

// The record keeps the latest 4096 entries. Clearing it also drops the
// preset answers not used yet.
std::vector<UiRecordEntry> UiRecord();
void ClearUiRecord();

// Queues answers for the next headless message boxes, used in order; when
// they are used up the first-button rule applies again.
void PresetMessageBoxAnswers(const std::vector<int>& answers);
