// The one QApplication of the Qt tests, made by whichever test needs it
// first (the platform is offscreen) and never destroyed: Qt's input devices
// do not survive the exit handlers.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <memory>

#include "platform/qt_window_layer.h"
#include "platform/ui.h"

inline QApplication& TestApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 3;
    static char name[] = "platform_wnd_tests";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return *new QApplication(argc, argv);
}

// A Qt window layer for one case, and the widget a control's window shows,
// found after the layer has had a few rounds to make and fill it.
class QtLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        layer = std::make_unique<CQtWindowLayer>();
    }
    void TearDown() override { layer.reset(); }
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    template <class T>
    static T* WidgetOf(const CWnd& control) {
        Pump();
        return CQtWindowLayer::Widget(control.m_hWnd)->findChild<T*>();
    }

    std::unique_ptr<CQtWindowLayer> layer;
};
