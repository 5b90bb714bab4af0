// "フォント" (166), the Options page of the drawing's font list: the fonts
// texts may use, each under a name of the user's choosing. Texts refer to a
// font by its number, the index of its record in the list.
//
// The page edits a copy of the list taken when the sheet makes it. A font
// is added from the font dialog and named in dialog 169; a font no text
// uses is deleted, the last record taking its place. Texts are renumbered
// only at the apply, so a cancelled sheet leaves every text's font what it
// was. The apply puts the list into the drawing table and into
// DATA\init_param.dat, whose own pen records stay behind it.
//
// Every list holding texts counts: single texts, the texts of grids, signs,
// placed objects, dimensions, labels, balloons, survey points, paper
// frames, bar dimensions and marks, roads and sections, multi-line texts,
// and the text fonts the survey points and sections keep for the texts
// they make.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/commdlg.h"
#include "records/drawing_state.h"
#include "settings/options_page.h"
#include "workset/workset.h"

using F_STYLE = FONT_REC;

constexpr UINT kFontPageTemplate = 166;

class CFontStyle : public COptionsPage {
public:
    static constexpr int kAdd = 212;
    static constexpr int kDelete = 213;
    static constexpr int kList = 270;
    static constexpr int kCapacity = 1024;
    static constexpr const char* kInUse = "このフォントは使用されている為削除できません。";
    static constexpr const char* kWarning = "警告";

    // Takes the drawing's font list as the working list.
    CFontStyle();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // 0 with an empty list (nothing changes); else 1.
    int Apply(int answer) override;

    // "フォントを追加" and "削除", as the buttons run them.
    void AddFont();
    void DeleteFont();

    const std::vector<F_STYLE>& Working() const { return fonts_; }

    // Whether any text of the drawing (or a text font a list keeps for the
    // texts it makes) carries font number `number`.
    static bool FontInUse(int number);
    // Every font number `from[k]` of the drawing becomes `to[k]`; whether
    // any text changed.
    static bool RenumberFonts(const std::vector<int>& to);

private:
    std::vector<F_STYLE> fonts_;
    // The drawing's number of each working record; -1 for one added here.
    std::vector<int> numbers_;
    LOGFONTA font_{};
    bool font_set_ = false;
    CWorkList work_;
};
