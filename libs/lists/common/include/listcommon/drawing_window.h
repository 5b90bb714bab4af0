// The drawing window that the drawing table names, opened for drawing: a
// device context and a CDraw on it, or neither when the window has no
// surface (tests, converters, companion programs), so that whoever draws
// through it draws nothing there.
#pragma once

#include <memory>

class CClientDC;
class CDC;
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

// While one lives, every DrawingWindow draws on the given device context
// instead of the drawing window: a repaint on a memory or printer context
// gets the figures that the lists paint themselves (filled arrowheads) on
// that context too. The previous target comes back when it ends.
class DrawingRedirect {
public:
    explicit DrawingRedirect(CDC* dc);
    ~DrawingRedirect();
    DrawingRedirect(const DrawingRedirect&) = delete;
    DrawingRedirect& operator=(const DrawingRedirect&) = delete;

private:
    CDC* previous_;
};

}  // namespace listcommon
