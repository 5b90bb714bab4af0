// CArrayPointCommand: point figures laid out from a base point one every
// pitch (142), or dividing a stretch into equal parts (143): two clicked
// points, a picked line, or a picked circle or arc.
//
// Made by a router for one call like every command module; the step, the
// command and the parameters live in statics of the source unit, the
// points in block 1 of the work buffer until they are committed with one
// undo step. The parameter dialog reaches the module through OnCommand and
// is reached through hooks, so the module runs without it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

class CDraw;

#pragma pack(push, 1)
// The parameters: the dialog's OK payload and the module's working state.
struct ARRAY_PARAM {
    int32_t kind;   // 143 after the pick: 1 a line, 2 a circle or arc, 4 two points
    int32_t count;  // 143: division count; 142: points last computed
    double pitch;   // 142: pitch; 143: spacing last computed
    double size;    // point size as typed
    uint8_t shape;  // point shape 1-7 (PointShape)
    LINE line;      // the stretch: start (x1, y1), end (x2, y2), its distance and direction
    CIRL circle;    // the picked circle or arc
};
#pragma pack(pop)
static_assert(sizeof(ARRAY_PARAM) == 143, "ARRAY_PARAM is 143 bytes");
static_assert(offsetof(ARRAY_PARAM, line) == 25 && offsetof(ARRAY_PARAM, circle) == 88,
              "ARRAY_PARAM field offsets");

// The parameter dialog as the module drives it; each default does nothing.
struct ArrayPointDialogHooks {
    std::function<void(int id)> prepare;  // made if needed, labels set for command `id`
    std::function<void()> show;
    std::function<int()> hide;  // 0 when the dialog was never made
};
ArrayPointDialogHooks& ArrayPointDialog();
void ResetArrayPointDialog();

// The dialog's number fields: the text's leading number read as a
// single-precision value ("%f") or an int ("%d"); a text that does not
// begin with a number keeps the field's previous value.
double ParseArrayField(const char* text, double previous);
int ParseArrayCount(const char* text, int previous);

// The layouts, in base coordinates.
// Points S + j * pitch along S->E for j = 1.. while within |E - S| (the end
// gets one only at an exact multiple, the start never); none for a pitch
// that is not a positive number or that would give more points than an int
// counts.
std::vector<DPT> PitchPoints(const DPT& s, const DPT& e, double pitch);
// The n - 1 inner points dividing S->E into n equal parts; none below 2.
std::vector<DPT> DivisionPoints(const DPT& s, const DPT& e, int n);
// The n - 1 inner points dividing the arc into n equal parts from its
// start, and one more at the start when its ends meet (a whole circle
// thus gets n points); none for a count below 1 or a circle of no radius.
std::vector<DPT> CircleDivisionPoints(const CIRL& c, int n);

class CArrayPointCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kByPitch = 142;
    static constexpr int kByDivision = 143;
    static constexpr int kRelease = 323;
    static constexpr int kTakeParameters = 902;
    static constexpr int kTakeParametersToo = 901;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int OnPopup(unsigned id);
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepParameters = 1,  // the dialog's OK
        kStepFirst = 2,       // the base point; a division's figure or first end
        kStepSecond = 3,      // the direction; a division's other end
        kStepTaken = 4,       // a division's figure or line taken, its points placed
    };

    // The step (one of Steps) and the working parameters, for the dialog and tests.
    static int Step();
    static const ARRAY_PARAM& Parameters();
    // The points' preview on the screen.
    static CFeedback& Feedback();

private:
    PTDT ToWindow(const PTDT& base);
    bool SnapCandidate(DPT* window_point);
    PTDT MakePoint(const DPT& at) const;

    void FillBuffer(const std::vector<DPT>& points);
    template <typename Visit>
    void ForEachBufferPoint(Visit visit);
    void ShowBuffer();
    void DrawPoint(CDraw& draw, PTDT base, int how);

    void Hover();
    void RemoveSign();
    void PreviewMove();
    void BandMove();
    void PitchClick();
    void DivisionClick();
    void HighlightMove();
    // Whether 143's candidate under the cursor is marked.
    static bool CandidateMarked();
    void Place();
    std::vector<DPT> Layout(const DPT& end);

    int code_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
    DDE_BUF event_{};
};
