// Test support for the controls' cases (headless and on Qt): a parent
// window that writes down what its controls tell it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"

using Log = std::vector<std::string>;

// "cmd <id> <code>" for WM_COMMAND, "h|v <code> <position>" for the bars.
class CNotedParent : public CWnd {
public:
    Log log;
    // Run on a notification, before it is written down.
    std::function<void(UINT code, HWND control)> onCommand;
    std::function<void()> onScroll;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            if (onCommand) onCommand(HIWORD(wParam), static_cast<HWND>(lParam));
            log.push_back("cmd " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
            return 0;
        }
        if (message == WM_HSCROLL || message == WM_VSCROLL) {
            if (onScroll) onScroll();
            log.push_back(std::string(message == WM_HSCROLL ? "h " : "v ") + std::to_string(LOWORD(wParam)) + " " +
                          std::to_string(static_cast<short>(HIWORD(wParam))));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
};

inline std::string Cmd(int id, UINT code) { return "cmd " + std::to_string(id) + " " + std::to_string(code); }
