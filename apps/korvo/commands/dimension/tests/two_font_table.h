// The drawing's font table holding two fonts, "ＭＳ 明朝" (0) and
// "ＭＳ ゴシック" (1), for a dialog case, and the table as it was put back
// afterwards: what the dimension dialogs' tests give their font lists.
#pragma once

#include <cstdint>
#include <cstring>

#include "zeminfo/zeminfo.h"

class TwoFontTable {
public:
    void Install() {
        // The drawing state's own tables are made before this case puts a
        // table in their place: made later, under it, they would be lost
        // when the case gives the place back.
        const CZemInfo made;
        kept_table_ = CZemInfo::_tbl;
        if (kept_table_ == nullptr) CZemInfo::_tbl = &own_table_;
        kept_fonts_ = CZemInfo::_tbl->font;
        kept_count_ = CZemInfo::_tbl->head.fonts;
        std::memset(fonts_, 0, sizeof fonts_);
        std::strcpy(fonts_[0].name, "ＭＳ 明朝");
        std::strcpy(fonts_[1].name, "ＭＳ ゴシック");
        CZemInfo::_tbl->font = fonts_;
        CZemInfo::_tbl->head.fonts = 2;
    }
    void Restore() {
        CZemInfo::_tbl->font = kept_fonts_;
        CZemInfo::_tbl->head.fonts = kept_count_;
        CZemInfo::_tbl = kept_table_;
    }

private:
    _TABLE* kept_table_ = nullptr;
    _TABLE own_table_{};
    FONT_REC* kept_fonts_ = nullptr;
    int16_t kept_count_ = 0;
    FONT_REC fonts_[2];
};
