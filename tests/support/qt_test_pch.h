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

// Qt's keywords are macros; the tests' own code (which had not included Qt
// before) uses some of them as names, and Qt's headers never need them.
#undef slots
#undef signals
#undef emit
#undef foreach
#undef forever
