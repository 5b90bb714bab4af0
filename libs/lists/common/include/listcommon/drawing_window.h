// The drawing window that the drawing table names, opened for drawing: a
// device context and a CDraw on it, or neither when the window has no
// surface (tests, converters, companion programs), so that whoever draws
// through it draws nothing there.
#pragma once

#include <memory>

class CClientDC;
class CDraw;

namespace listcommon {

class DrawingWindow {
public:
    DrawingWindow();
    ~DrawingWindow();
    DrawingWindow(const DrawingWindow&) = delete;
    DrawingWindow& operator=(const DrawingWindow&) = delete;

    // Null without a window surface.
    CDraw* Draw() const { return draw_.get(); }

private:
    std::unique_ptr<CClientDC> dc_;
    std::unique_ptr<CDraw> draw_;
};

}  // namespace listcommon
