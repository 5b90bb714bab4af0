// "選択条件の設定": the selection conditions that every pick into the work
// buffer applies (CWorkList::f_select): colours, line kinds, line widths,
// groups, layers and element kinds, combined by AND or OR, and the
// envelope switch that makes window selections take only what lies wholly
// inside. OK writes the whole record; Cancel leaves it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "workset/workset.h"

constexpr UINT kSelectConditionTemplate = 386;

class CSelectConditionDlg : public CDialog {
public:
    static constexpr int kColourList = 270;
    static constexpr int kLineKindList = 271;
    static constexpr int kGroupList = 272;
    static constexpr int kLayerList = 273;
    static constexpr int kWidthList = 274;
    static constexpr int kKindList = 275;
    static constexpr int kEnvelopeBox = 220;
    static constexpr int kGroupBox = 221;
    static constexpr int kLayerBox = 222;
    static constexpr int kWidthBox = 223;
    static constexpr int kLineKindBox = 224;
    static constexpr int kColourBox = 225;
    static constexpr int kOrBox = 226;
    static constexpr int kAndBox = 227;
    static constexpr int kKindBox = 228;
    static constexpr int kOkButton = 902;
    static constexpr int kCancelButton = 323;

    struct Named {
        const char* name;
        int32_t code;
    };
    // The element kinds and the colours (0x00BBGGRR) the lists offer, in
    // list order.
    static const Named kKinds[30];
    static const Named kColours[16];
    static const char* const kLineKinds[16];
    static constexpr int kWidths = 10;

    explicit CSelectConditionDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // A group's list entry: its number, its name and its x and y scales.
    static std::string GroupEntry(int group);

    SELECT_INFO conditions{};  // the working copy

protected:
    void OnSwitch(UINT id);
    void OnKindSwitch();
    void OnOr();
    void OnAnd();
    void OnDecide();
    void OnQuit() { EndDialog(IDCANCEL); }

    DECLARE_MESSAGE_MAP()

private:
    CListBox* List(int id);
    // Fills list `id` with `count` entries and selects those `selected`
    // answers true for.
    template <typename Entry, typename Selected>
    void Fill(int id, int count, Entry entry, Selected selected);
    // The selected positions of list `id`, at most `room`, in list order.
    std::vector<int> Chosen(int id, int room);
};
