// CTextSearchCommand: "検索" (539, also Ctrl+F) finds the texts holding a
// string one after another, panning each hit to the middle of the window
// and framing it; "文字列変換" (540) does the same and replaces the string in
// the current hit, one hit per press of "変換".
//
// The search is FindText over one TXT_SRCH record, a static of the source
// unit kept for the command's run; the module object holds nothing between
// events. Its dialogs (387 and 388) reach it through DDE_BUF records and
// are reached through the hooks below, so the module runs without them.
//
// A replacement first makes sure the hit is still where it was found (its
// owner, the element and text indices within their lists, its id and the
// string at its place); an edit or an undo between two presses makes it
// search again instead of writing into another text. A text that would
// outgrow its owner's field (400 bytes, 19 for a TEXT item) is refused
// with a beep and nothing changes. Every replacement is one undo step.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "textsearch/textsearch.h"

// The dialogs as the module reaches them; each default does nothing.
// `dialog` is the command id whose dialog is meant (539 or 540).
struct TextSearchHooks {
    std::function<void(int dialog)> create;  // made on first use
    std::function<void(int dialog)> show;    // shown with the search string selected
    std::function<void(int dialog)> hide;
};
TextSearchHooks& TextSearchDialogHooks();
void ResetTextSearchHooks();

class CTextSearchCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kSearch = 539;
    static constexpr int kReplace = 540;
    static constexpr int kGo = 902;       // the code of "次を検索" and "変換"
    static constexpr int kRelease = 323;  // "ｷｬﾝｾﾙ", Esc, the close box
    static constexpr int kKindSearch = 6;
    static constexpr int kKindReplace = 7;

    // The record's display state.
    static constexpr uint8_t kNothingShown = 0;
    static constexpr uint8_t kHitFramed = 1;
    static constexpr uint8_t kHitReplaced = 2;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Cancel();
    int Release();

    // The next hit panned to and framed; 0 with a beep when there is none.
    int SearchNext();
    // The current hit (or the next, when none is current) replaced; 0 with
    // a beep when nothing was found or the new text does not fit.
    int ReplaceText();

    // The command's state, for its dialogs and tests.
    static const TXT_SRCH& Search();
    static int RunningCommand();
    static int Phase();

private:
    void DrawFrame(CDC* dc, bool show);
    void DrawFrame(bool show);
    static void RepaintUnderFrame(const DPT (&corners)[4]);
    bool HitStillThere();
    int ReplaceInWord();
    int ReplaceMtext();
};
