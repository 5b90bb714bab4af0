// The window layer on Qt Widgets. A program makes its QApplication, then
// one CQtWindowLayer for its lifetime: from then on the windows of wnd.h are
// widgets, their pixels raster surfaces shown by the widgets, the layer's
// queue runs on the Qt loop, and message boxes and beeps are real Qt
// dialogs and beeps.
#pragma once

#include <memory>
#include <string>

#include "platform/wnd.h"

class QImage;
class QWidget;

class CQtWindowLayer {
public:
    // Needs a QApplication; installs the backend and the hooks, and puts
    // the C library's numbers back in the C locale the application object
    // took from the desktop.
    CQtWindowLayer();
    // Destroys every remaining window, then gives back the headless backend
    // and hooks, so static destructors find no widget.
    ~CQtWindowLayer();
    CQtWindowLayer(const CQtWindowLayer&) = delete;
    CQtWindowLayer& operator=(const CQtWindowLayer&) = delete;

    // Test driver: the widget of a window, the pixels of a window's client
    // area as its surface holds them, and those pixels as a PNG file.
    static QWidget* Widget(HWND window);
    // The widget that carries the window's decorations: a frame's
    // QMainWindow, an MDI child's QMdiSubWindow, else Widget(window).
    static QWidget* OuterWidget(HWND window);
    static QImage WindowPixels(HWND window);
    static bool SaveWindowPng(HWND window, const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
