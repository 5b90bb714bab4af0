// "座標グループ" (189), the Options sheet's coordinate-group page: the
// drawing's groups with their names and their scales in x and y, shown and
// typed as the n of 1/n. Groups can be renamed, rescaled, added (up to
// 1,024) and removed on the page. On apply names and scales go into the
// drawing table and the active window's saved view (a page with fewer
// groups than the drawing changes nothing of the drawing) and, with the
// answer Yes, the page's groups, followed by the drawing's layers, become
// the start values of DATA\init_param.dat.
#pragma once

#include <string>
#include <vector>

#include "platform/listview.h"
#include "records/drawing_state.h"
#include "settings/options_page.h"
#include "workset/workset.h"

constexpr UINT kRatePageTemplate = 189;

class CRate : public COptionsPage {
public:
    static constexpr int kName = 108;
    static constexpr int kNumber = 106;
    static constexpr int kScaleX = 139;
    static constexpr int kScaleY = 140;
    static constexpr int kList = 270;
    static constexpr int kAdd = 212;
    static constexpr int kDelete = 213;
    static constexpr int kMaxGroups = 1024;
    static constexpr int kNameBytes = 255;

    // Takes the groups' names and scales and reloads the live display rates
    // from the active window's saved view.
    CRate();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // 0, changing nothing, when a scale is not positive; else 1.
    int Apply(int answer) override;

    int Count() const { return static_cast<int>(names_.size()); }
    int Current() const { return current_; }
    const std::string& Name(int g) const { return names_[static_cast<size_t>(g)]; }
    double ScaleX(int g) const { return scale_x_[static_cast<size_t>(g)]; }
    double ScaleY(int g) const { return scale_y_[static_cast<size_t>(g)]; }

protected:
    void OnListClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* List() const;
    void FillRow(int g, bool insert);
    void ShowGroup(int g);
    void OnNumber();
    void OnName();
    void OnScale(int id);
    void OnAdd();
    void OnDelete();
    bool ApplyToDrawing();
    void ApplyToFile();

    CWorkList work_;
    int current_ = 0;
    std::vector<double> scale_x_;
    std::vector<double> scale_y_;
    std::vector<std::string> names_;
    // The scale edits' last texts that were not refused.
    std::string kept_x_;
    std::string kept_y_;
    bool filling_ = false;
};
