// The tests' precompiled header for test executables that use Qt: the
// headers of test_pch.h and the Qt headers that the window-layer and
// raster-surface tests include through their fixtures. Only Qt's Core, Gui
// and Widgets belong here (QtTest's headers depend on which Qt libraries
// the executable links).
#pragma once

#include "test_pch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QWidget>
