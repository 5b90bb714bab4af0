// The drawing table's font list for a dialog case: two fonts, "Mincho" and
// "Gothic", while the object lives, and the count the drawing had after.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "zeminfo/zeminfo.h"

class DrawingFonts {
public:
    DrawingFonts() {
        _TABLE* t = CZemInfo::_tbl;
        kept_ = t->head.fonts;
        t->head.fonts = 2;
        EXPECT_EQ(CZemInfo().AllocLocalMemory3(), 1);
        std::snprintf(t->font[0].name, sizeof t->font[0].name, "%s", "Mincho");
        std::snprintf(t->font[1].name, sizeof t->font[1].name, "%s", "Gothic");
    }
    ~DrawingFonts() { CZemInfo::_tbl->head.fonts = kept_; }
    DrawingFonts(const DrawingFonts&) = delete;
    DrawingFonts& operator=(const DrawingFonts&) = delete;

private:
    int16_t kept_ = 0;
};
