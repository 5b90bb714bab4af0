// What the dimension parameter dialog holds and decides, apart from its
// window: the defaults at its creation, the arrow kinds and the size each
// shows, the checks of a decision, the settings it writes back and the
// events it sends its module.
#pragma once

#include <cstdint>
#include <string>

#include "dimension/dimension_build.h"
#include "records/dde_buf.h"
#include "records/drawing_state.h"

namespace dimension_params {

// The arrow list's items; a kind is its position + 1.
constexpr int kArrowKinds = 11;
extern const char* const kArrowNames[kArrowKinds];

// Kind 1..11 of a list item's text, 0 for a text that names none.
int ArrowKindOfName(const char* name);
// The installation's preview drawing of a kind, nullptr for a kind outside
// the list.
const char* PreviewFile(int kind);
// The dots and the origin have a size of their own (B_MODE byte 44).
bool IsDotKind(int kind);
// Only the arrows point inward or outward.
bool HasDirection(int kind);
double ArrowSizeOf(int kind, const B_MODE& mode);
void StoreArrowSize(int kind, double size, B_MODE* mode);

constexpr int kFontNameBytes = 256;
constexpr int kToleranceChars = 19;

struct Params {
    B_MEASURE block{};
    TOLERANCE tolerance{};
    char font[kFontNameBytes] = {};
};

// The values of a new dialog: the settings' lengths, every switch on,
// tolerance off with texts "0.01", the drawing's first font; then the
// arrowheads of the file at `edge_path` when it is sound (arrow kind 0, no
// list item, when it is not). `mode` takes the file's sizes.
void InitDefaults(B_MODE* mode, const char* first_font, const std::string& edge_path, Params* params);

// A tolerance text as typed, cut to 19 characters.
void SetToleranceText(const char* text, char (&field)[20]);

// Whether 決定 may send: an arrow size other than 0, a text height and
// width above 0, and with the tolerance on both texts given.
bool Acceptable(const Params& params);

// A decision: when acceptable, the arrowheads go to the file at
// `edge_path` (a file that cannot be written is passed over), the second
// arrow takes the first's kind and direction and `event` the 902 record for
// module `mode_id`. Either way the settings take the dialog's lengths.
// True when the event is to be sent.
bool Decide(Params* params, B_MODE* mode, const std::string& edge_path, int mode_id, DDE_BUF* event);

// The cancel record for module `mode_id`.
void CancelEvent(int mode_id, DDE_BUF* event);

// The 902 record's length: the head, B_MEASURE, TOLERANCE and the font name.
constexpr int32_t kDecideLength = 16 + 75 + 41 + kFontNameBytes;

}  // namespace dimension_params
