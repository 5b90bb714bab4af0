// A settings dialog of the civil family run over a drawing of three layers
// and two fonts, its file in a folder of the case's own, the message boxes
// it shows kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app_dialog_fixture.h"
#include "listcommon/test_drawing.h"

class CivilSettingsDialogTest : public AppDialogTest {
protected:
    // The dialog's file `path`; the drawing's two fonts named `font0`, `font1`.
    CivilSettingsDialogTest(std::string path, const char* font0, const char* font1)
        : path_(std::move(path)), font0_(font0), font1_(font1) {}

    void SetUp() override {
        AppDialogTest::SetUp();
        listcommon::testing::UsePlainDrawing();
        _TABLE* t = CZemInfo::_tbl;
        ASSERT_TRUE(t->layer != nullptr && t->font != nullptr);
        saved_layers_ = t->head.layers;
        saved_fonts_ = t->head.fonts;
        t->head.layers = 3;
        for (int l = 0; l < 3; ++l) std::snprintf(t->layer[l].name, sizeof t->layer[l].name, "layer %d", l);
        t->head.fonts = 2;
        std::snprintf(t->font[0].name, sizeof t->font[0].name, "%s", font0_);
        std::snprintf(t->font[1].name, sizeof t->font[1].name, "%s", font1_);
        std::filesystem::remove_all(path_);
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            boxes_.push_back(text != nullptr ? text : "");
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        CZemInfo::_tbl->head.layers = saved_layers_;
        CZemInfo::_tbl->head.fonts = saved_fonts_;
        std::filesystem::remove_all(path_);
        AppDialogTest::TearDown();
    }

    std::string path_;
    std::vector<std::string> boxes_;

private:
    const char* font0_;
    const char* font1_;
    int16_t saved_layers_ = 0;
    int16_t saved_fonts_ = 0;
};
