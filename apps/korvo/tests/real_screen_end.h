// The end of an end-to-end case that checks a saved drawing on a real
// screen: the program of the test's process ended (the drawing's close
// prompt answered "no", any other box "yes"), so that the real program
// opens the drawing itself rather than handing it over, then the drawing
// opened by the real program on a virtual X server and compared with its
// offscreen golden (real_screen.h).
#pragma once

#include <QImage>

#include <functional>
#include <string>

#include "child_frame.h"
#include "golden_image.h"
#include "main_frame.h"
#include "platform/ui.h"
#include "real_screen.h"

// `closed` pumps until the program has closed (false when it did not),
// `exit` ends the application object. A golden that cannot be read gives
// an empty match, told in `where`.
inline real_screen::Shown EndThenShowOnARealScreen(CMainFrame* frame, const std::function<bool()>& closed,
                                                   const std::function<void()>& exit, const std::string& drawing,
                                                   const char* golden_path, const std::string& home) {
    const QImage golden(golden_path);
    if (golden.isNull()) {
        real_screen::Shown none;
        none.where = std::string("no golden at ") + golden_path;
        return none;
    }
    SetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        return std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt ? IDNO : IDYES;
    });
    frame->RouteCommand(355);
    if (!closed()) {
        real_screen::Shown none;
        none.where = "the program did not close";
        return none;
    }
    exit();
    const QString kept = korvo_testing::MismatchStem(golden_path) + ".screen.png";
    return real_screen::ShowOnARealScreen(KORVO_EXECUTABLE, drawing, golden, home, kept);
}
