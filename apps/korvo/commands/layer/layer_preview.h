// CLayerPreview: the small pictures of one layer or one coordinate group
// that the layer edit (six panels), the layer setting (one panel, the
// selected layers) and the coordinate-group dialog (one panel, the selected
// groups) paint into their preview panels.
//
// The paper of the drawing is fitted into the panel in steps of 1.222; each
// figure of the wanted layer or group is turned from drawing coordinates
// into the dialog's client pixels by its own group's origin, angle, axes and
// scales, and drawn through CDraw in its own colour (a colour equal to the
// background is shown in the accent colour). A figure is taken or dropped
// whole: every defining point must lie strictly inside the panel, nothing is
// clipped. The stores are read, never changed, and every figure of the layer
// or group is shown whatever the display state of its layer or group.
//
// The dialogs hold (or inherit) one CLayerPreview. Its three public fields
// are the context the conversions read: the panel, and the x and y rates of
// every group (pixels per drawing unit), which exist only during one
// preview call.
#pragma once

#include <vector>

#include "platform/dc.h"
#include "platform/types.h"
#include "records/figures.h"
#include "records/text_item.h"

class CDraw;

// Which figures a pass draws: those whose group (or layer) equals number.
struct PreviewFilter {
    enum class Field { Group, Layer };
    Field field = Field::Layer;
    int number = 0;

    static PreviewFilter OfGroup(int group) { return {Field::Group, group}; }
    static PreviewFilter OfLayer(int layer) { return {Field::Layer, layer}; }
    bool IsLayer() const { return field == Field::Layer; }
    // The group and layer of a figure header, widened with their sign.
    bool Takes(int group, int layer) const {
        return (field == Field::Group ? group : layer) == number;
    }
};

class CLayerPreview {
public:
    static constexpr int kPagePanels = 6;
    static constexpr double kFitStep = 1.222;
    static constexpr int kFirstVertexCapacity = 1000;

    CLayerPreview() = default;
    virtual ~CLayerPreview();
    CLayerPreview(const CLayerPreview&) = delete;
    CLayerPreview& operator=(const CLayerPreview&) = delete;

    // The context: the panel in client coordinates and the rates of every
    // coordinate group (one entry per group of the drawing table).
    RECT panel{};
    double* x_rates = nullptr;
    double* y_rates = nullptr;

    // A page of six layers: the paper fitted once into panels[0], each
    // panel cleared, layer page * 6 + k drawn into panels[k] while it is
    // below the layer count. 1.
    int DrawLayerPage(CDC* dc, const RECT (&panels)[6], int page);
    // One layer fitted into the panel and drawn; the panel is not cleared.
    // 1.
    int DrawLayerPreview(CDC* dc, RECT* panel, int layer);
    // The eight passes with the layer filter into the context's panel, with
    // the rates already set. 1.
    int DrawLayerFigures(CDC* dc, int layer);
    // One coordinate group fitted into the panel and drawn; the panel is
    // not cleared. 1.
    int DrawGroupPreview(CDC* dc, RECT* panel, int group);
    // Fills a panel given in client coordinates (turned into logical ones)
    // with the background colour, as the dialogs do before they draw. 1.
    static int ClearPanel(CDC* dc, const RECT& panel);

    // The rate that fits a paper of pw x ph millimetres into the panel: the
    // larger quotient when the paper is smaller both ways (else 1.0),
    // divided by 1.222 until the paper is strictly narrower and lower than
    // the panel. 0 when the panel or the paper has no area: nothing is
    // drawn then.
    static double FitRate(const RECT& panel, int pw, int ph);

    // The conversions from drawing coordinates into the panel. They answer
    // 1 when the figure lies strictly inside the panel, 0 when it was
    // dropped, its destination then cleared (a cleared record draws
    // nothing). The three-argument forms first store the panel and the rate
    // arrays into the context.
    int BasToPrvPoint(const PTDT* src, PTDT* dst);
    int BasToPrvLine(const LINE* src, LINE* dst);
    int BasToPrvCircle(const CIRL* src, CIRL* dst);
    int BasToPrvEllipse(const DAEN* src, DAEN* dst);
    int BasToPrvWord(const S_WORD* src, S_WORD* dst);
    int BasToPrvWord(const TEXT* src, S_WORD* dst);
    // The pixels are copied into the palette and pixel buffers that dst
    // already points to, sized by PaletteBytes and PixelBytes of src.
    int BasToPrvBitmap(const BMPDATA* src, BMPDATA* dst);
    // Control points converted like points; the spline is dropped when one
    // falls outside. dst->points must hold src->count points.
    int BasToPrvSpline(const SPLN* src, SPLN* dst);

    int BasToPrvPoint(RECT* panel, double* x_rates, double* y_rates, const PTDT* src, PTDT* dst);
    int BasToPrvLine(RECT* panel, double* x_rates, double* y_rates, const LINE* src, LINE* dst);
    int BasToPrvCircle(RECT* panel, double* x_rates, double* y_rates, const CIRL* src, CIRL* dst);
    int BasToPrvEllipse(RECT* panel, double* x_rates, double* y_rates, const DAEN* src,
                        DAEN* dst);
    int BasToPrvWord(RECT* panel, double* x_rates, double* y_rates, const S_WORD* src,
                     S_WORD* dst);
    int BasToPrvWord(RECT* panel, double* x_rates, double* y_rates, const TEXT* src,
                     S_WORD* dst);
    int BasToPrvBitmap(RECT* panel, double* x_rates, double* y_rates, const BMPDATA* src,
                       BMPDATA* dst);

    // Bytes of a bitmap's palette and pixel rows as its headers give them;
    // -1 for a depth other than 1, 4, 8 and 24 bits or a size that does not
    // fit, and such bitmaps are skipped.
    static long PaletteBytes(const BMPDATA& bitmap);
    static long PixelBytes(const BMPDATA& bitmap);

    // The eight passes, in the order they are drawn. 1.
    int DrawPrvPoint(CDC* dc, const PreviewFilter& filter);
    int DrawPrvLine(CDC* dc, const PreviewFilter& filter);
    int DrawPrvCircle(CDC* dc, const PreviewFilter& filter);
    int DrawPrvEllipse(CDC* dc, const PreviewFilter& filter);
    int DrawPrvSpline(CDC* dc, const PreviewFilter& filter);
    int DrawPrvWord(CDC* dc, const PreviewFilter& filter);
    int DrawPrvBitmap(CDC* dc, const PreviewFilter& filter);
    int DrawPrvPolygon(CDC* dc, const PreviewFilter& filter);
    // All eight in that order. 1.
    int DrawPasses(CDC* dc, const PreviewFilter& filter);

protected:
    // Allocates the rate arrays, one entry per group, fitted into the
    // context's panel; false (nothing allocated) when there is nothing to
    // draw. FreeRates gives them back.
    bool FitRates();
    void FreeRates();

private:
    bool UseContext(RECT* area, double* x_rates, double* y_rates);

    std::vector<double> xRateStore_;
    std::vector<double> yRateStore_;
};
