// "用紙／倍率変更" (264), the paper and scale change of command 767: the
// scale of every coordinate group in a list, the paper (name, orientation,
// size, grid, background), and the drawing frame with its title block that
// the main frame makes anew when asked.
//
// Everything is edited in the dialog's copies (the header, a scale per row,
// the frame record); the live drawing changes on OK only. A row keeps the
// scale itself: its "1/n" text is what the row shows, so a group the user
// did not touch keeps its exact scale. OK hands the frame record to the
// main frame in TEMP\fig_frame.dat.
#pragma once

#include <string>
#include <vector>

#include "platform/listview.h"
#include "settings/paper_frame_dlg.h"

constexpr UINT kPaperScaleTemplate = 264;

class CPaperScaleDlg : public CPaperFrameDlg {
public:
    static constexpr int kScaleList = 270;
    static constexpr int kScaleX = 106;
    static constexpr int kScaleY = 111;

    explicit CPaperScaleDlg(CWnd* parent = nullptr);

    void OnOK() override;

    // What the dialog holds, for its tests.
    int CurrentRow() const { return current_; }
    // The scale row `row` holds, x and y.
    double RowScaleX(int row) const;
    double RowScaleY(int row) const;

protected:
    void InitFields() override;
    double FrameLineWidth(int index) const override;
    void OnOwnEdit(int id) override;
    void OnScaleListClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    struct RowScale {
        double x;
        double y;
    };
    void InitScaleList();
    void InitPaper();
    void InitFrame();
    CListCtrl* List() const;
    void ShowRow(int row);
    void OnScaleText(int id);
    void ReadDate(int id);
    bool ApplyToDrawing();

    int current_ = 0;
    std::vector<RowScale> rows_;
};

// Fills the frame's hook of command 767.
void InstallPaperScaleDialog();
