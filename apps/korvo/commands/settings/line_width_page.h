// "線幅" (165), the Options page of the line widths and the plotter pens:
// the width in millimetres of each of the ten line-width numbers and of
// texts, and the plotter pen that draws each of them, shown as widths or
// as pen numbers by a list; and the width and pen of each palette colour.
//
// The pens and the per-colour values belong to "DATA\IOPARA.DAT", the
// record the print-and-plot manager shares; the widths also belong to the
// drawing table and to DATA\init_param.dat. The page works on a copy of
// the record taken when the sheet makes it; the apply gives the positive
// widths to the drawing, tells the pen bar, writes the record (never
// creating the file) and puts the drawing's widths into init_param.dat. A
// cancelled sheet changes neither the drawing nor a file.
//
// Edit 106 stores at the line-width number the slider chooses, edit 107 at
// the number of the palette colour last picked.
#pragma once

#include "platform/types.h"
#include "records/plotter_settings.h"
#include "settings/options_page.h"
#include "homefiles/plotter_pen_file.h"
#include "workset/workset.h"

constexpr UINT kLineWidthPageTemplate = 165;

class CWide : public COptionsPage {
public:
    static constexpr int kShownAs = 266;
    static constexpr int kText = 108;
    static constexpr int kLineWidth = 106;
    static constexpr int kColour = 107;
    static constexpr int kSlider = 264;
    static constexpr int kLineLabel = 969;
    static constexpr int kColourLabel = 970;

    // Reads the plotter record and takes the drawing's widths into it.
    CWide();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Always 1; a record that cannot be written is named by the apply.
    int Apply(int answer) override;

    const IO_PARA& Working() const { return record_; }
    // How the plotter file read when the page was made.
    PlotterFileRead FileRead() const { return read_; }

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    void ShowAll();
    void ShowValue(int edit);
    void TakeValue(int edit);
    void TakeShownAs();
    int ColourIndex() const;

    CWorkList work_;
    IO_PARA record_{};
    PlotterFileRead read_ = PlotterFileRead::kMissing;
    bool pens_ = false;  // the edits show pen numbers, else widths
    int line_index_ = 0;
    COLORREF colour_ = 0;
    // True while ShowValue writes an edit: the text it shows is rounded,
    // and reading it back would change values nobody typed.
    bool filling_ = false;
};
