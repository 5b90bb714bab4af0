#include "win_driver.h"

#include <cmath>
#include <cstring>

#include "geomkit/texts.h"

namespace {

// Logical units of an inch in each precision's mapping.
struct Mapping {
    const char* precision;
    double unit;  // mm
    int per_inch;
};
constexpr Mapping kMappings[] = {
    {"0.1 mm", 0.1, 254},
    {"0.01 mm", 0.01, 2540},
    {"0.01 inch", 0.254, 100},
    {"0.001 inch", 0.0254, 1000},
};

const Mapping* MappingOf(const char* precision) {
    for (const Mapping& m : kMappings) {
        if (std::strcmp(precision, m.precision) == 0) return &m;
    }
    return nullptr;
}

// The tables made once a process: pens of widths 1-10 (logical units) and a
// brush for each standard colour.
struct Tables {
    CPen pens[CWinDriver::kStandardColours][10];
    CBrush brushes[CWinDriver::kStandardColours];
    int made = 0;
};

Tables& ProcessTables() {
    static Tables tables;
    return tables;
}

void MakeTables() {
    Tables& t = ProcessTables();
    if (t.made > 0) return;
    for (int c = 0; c < CWinDriver::kStandardColours; ++c) {
        for (int w = 0; w < 10; ++w) t.pens[c][w].CreatePen(PS_SOLID, w + 1, CWinDriver::kStandardColour[c]);
        t.brushes[c].CreateSolidBrush(CWinDriver::kStandardColour[c]);
    }
    t.made = 1;
}

int StandardIndex(COLORREF colour) {
    for (int c = 0; c < CWinDriver::kStandardColours; ++c) {
        if (CWinDriver::kStandardColour[c] == colour) return c;
    }
    return -1;
}

}  // namespace

const COLORREF CWinDriver::kStandardColour[kStandardColours] = {
    0x000000, 0x0000FF, 0x0080FF, 0x00FF00, 0x00FFFF, 0x4080C0, 0x8000C0, 0x808080,
    0x80C080, 0xC0C0C0, 0xFF0000, 0xFF00FF, 0xFF4080, 0xFF8000, 0xFFFF00, 0xFFFFFF,
};

double CWinDriver::UnitOf(const char* precision) {
    const Mapping* m = MappingOf(precision);
    return m != nullptr ? m->unit : 0;
}

int CWinDriver::TablesMade() { return ProcessTables().made; }

CWinDriver::CWinDriver(const B_WINDRV& settings, const PrinterSetupDialog& setup, int paperWidth, int paperHeight)
    : settings_(settings) {
    settings_.color_scheme[sizeof settings_.color_scheme - 1] = '\0';
    settings_.precision[sizeof settings_.precision - 1] = '\0';
    if (setup) target_ = setup();
    const Mapping* mapping = MappingOf(settings_.precision);
    unit_ = mapping != nullptr ? mapping->unit : 0;
    if (unit_ > 0) {
        tx_ = paperWidth / unit_ / 2 + settings_.x_offset / unit_;
        ty_ = paperHeight / unit_ / 2 - settings_.y_offset / unit_;
    }
    if (target_ != nullptr && mapping != nullptr) {
        // The sheet's top left is the logical origin and y runs upward.
        CDC& dc = target_->Dc();
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(mapping->per_inch, mapping->per_inch);
        dc.SetViewportExt(target_->DotsPerInch(), -target_->DotsPerInch());
    }
    MakeTables();
    if (target_ != nullptr) {
        target_->StartDoc(kDocumentName);
        target_->StartPage();
    }
}

CWinDriver::~CWinDriver() {
    if (target_ == nullptr) return;
    target_->EndPage();
    target_->EndDoc();
}

POINT CWinDriver::ToLogical(double x, double y) const { return POINT{cutup(x + tx_), cutup(y - ty_)}; }

bool CWinDriver::Black() const { return std::strcmp(settings_.color_scheme, kSchemeBlack) == 0; }

int CWinDriver::DevicePixels(int units) const {
    const Mapping* mapping = MappingOf(settings_.precision);
    if (target_ == nullptr || mapping == nullptr) return units;
    return static_cast<int>(std::lround(static_cast<double>(units) * target_->DotsPerInch() / mapping->per_inch));
}

int CWinDriver::SelectPenByColor(int width, COLORREF colour) {
    if (target_ == nullptr) return 1;
    const Tables& tables = ProcessTables();
    const bool table_width = width >= 2 && width <= 10;
    const CPen* chosen = &tables.pens[0][table_width ? width - 1 : 0];
    const int standard = StandardIndex(colour);
    if (!Black()) {
        if (standard >= 0) {
            chosen = &tables.pens[standard][table_width ? width - 1 : 0];
        } else {
            // The width code itself; 0 is the thinnest line the device draws.
            adhoc_pen_.CreatePen(PS_SOLID, width, colour);
            chosen = &adhoc_pen_;
        }
    }
    // Pens are in logical units; the device context draws in pixels.
    current_pen_.CreatePen(chosen->style, DevicePixels(chosen->width), chosen->colour);
    target_->Dc().SelectObject(&current_pen_);
    return 1;
}

CBrush* CWinDriver::SelectBrushByColor(COLORREF colour) {
    Tables& tables = ProcessTables();
    CBrush* chosen = &tables.brushes[0];
    const int standard = StandardIndex(colour);
    if (!Black()) {
        if (standard >= 0) {
            chosen = &tables.brushes[standard];
        } else {
            adhoc_brush_.CreateSolidBrush(colour);
            chosen = &adhoc_brush_;
        }
    }
    if (target_ != nullptr) target_->Dc().SelectObject(chosen);
    return chosen;
}

int CWinDriver::DrawLine(const LINE& line) {
    if (target_ == nullptr) return 0;
    SelectPenByColor(line.header.line_width, FigureColour(static_cast<COLORREF>(line.header.colour)));
    CDC& dc = target_->Dc();
    dc.MoveTo(ToLogical(line.x1, line.y1));
    dc.LineTo(ToLogical(line.x2, line.y2));
    return 1;
}
