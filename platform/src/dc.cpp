// The device context: drawing state, coordinate mapping and the turning of
// drawing calls into device primitives.
#include "platform/dc.h"

#include "platform/sjis.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// The points of one drawing call in device pixels. A paint makes a call a
// figure, nearly all of them a segment or a few: those stay on the stack,
// and only a longer chain takes the heap.
class DevicePoints {
public:
    // Copies before mapping, because LPtoDP works in place and the caller's points must stay
    // logical. Up to 16 points fit in small_; a chain of 17 goes to large_.
    DevicePoints(const CDC& dc, const POINT* pts, int n) {
        POINT* out = small_;
        if (n > kSmall) {
            large_.resize(static_cast<size_t>(n));
            out = large_.data();
        }
        std::copy(pts, pts + n, out);
        dc.LPtoDP(out, n);
        data_ = out;
    }
    const POINT* data() const { return data_; }

private:
    static constexpr int kSmall = 16;
    POINT small_[kSmall];
    std::vector<POINT> large_;
    // Points into this same object or into its vector's storage, so an instance has to stay where
    // it was made. The drawing calls keep it as a const local for the length of one call.
    POINT* data_ = small_;
};

// Saturates instead of wrapping, so a coordinate far outside the range sticks to the edge on its
// own side and does not reappear on the opposite one.
LONG ClampToLong(__int128 v) {
    if (v > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
    if (v < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(v);
}

// a * b / c rounded to the nearest integer, halves away from zero; c != 0.
LONG MulDivRound(int64_t a, int64_t b, int64_t c) {
    // Every point drawn passes here: the usual one-to-one mapping and
    // products that fit in 64 bits need no 128-bit division.
    if (b == c) return ClampToLong(a);
    // With all three below 2^30 in size, a * b stays below 2^60 and 2 * n + d below 2^62, so
    // nothing overflows 64 bits.
    constexpr int64_t kSmall = int64_t{1} << 30;
    if (a > -kSmall && a < kSmall && b > -kSmall && b < kSmall && c > -kSmall && c < kSmall) {
        int64_t n = a * b;
        int64_t d = c;
        const bool negative = (n < 0) != (d < 0);
        if (n < 0) n = -n;
        if (d < 0) d = -d;
        // Adds one half before the truncating division, on absolute values so that both signs
        // round alike. For -7 * 1 / 2 that is (14 + 2) / 4 = 4, given back as -4.
        const int64_t q = (2 * n + d) / (2 * d);
        return ClampToLong(negative ? -q : q);
    }
    __int128 n = static_cast<__int128>(a) * b;
    __int128 d = c;
    const bool negative = (n < 0) != (d < 0);
    if (n < 0) n = -n;
    if (d < 0) d = -d;
    const __int128 q = (2 * n + d) / (2 * d);
    return ClampToLong(negative ? -q : q);
}

// Zero counts as positive, so multiplying an extent by the sign can never turn it into 0.
int Sign(LONG v) { return v < 0 ? -1 : 1; }

// A mapping whose axis runs the other way swaps the sides of a box; later code relies on left <=
// right and top <= bottom.
RECT Normalised(RECT r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// A text ends at its zero byte, or earlier when a length is given.
size_t TextLength(const char* text, int length) {
    // A negative length means the whole text. For "abc", a length of 2 gives 2 and a length of 10
    // gives 3, as reading stops at the zero byte.
    return length < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(length));
}

}  // namespace

// ---- GDI objects ----------------------------------------------------------

BOOL CPen::CreatePen(int penStyle, int penWidth, COLORREF penColour) {
    // The range test relies on the pen styles from PS_SOLID to PS_NULL being consecutive numbers.
    // A refused call leaves the pen as it was.
    const bool knownStyle = penStyle >= PS_SOLID && penStyle <= PS_NULL;
    if (!knownStyle || penWidth < 0) return FALSE;
    style = penStyle;
    width = penWidth;
    colour = penColour;
    // A pen object may be created again after CreateUserPen; its old pattern must not stay behind,
    // since KeyOf counts the dashes as part of the pen.
    dashes.clear();
    created_ = true;
    return TRUE;
}

BOOL CPen::CreateUserPen(int penWidth, COLORREF penColour, const std::vector<DWORD>& pattern) {
    DWORD total = 0;
    for (DWORD d : pattern) {
        // The whole pattern is checked before any field is written, so a refusal changes nothing.
        if (d > 0xFFFF) return FALSE;
        total += d;
    }
    // A total of 0 means an empty pattern or one of zeros only, which would never advance along a
    // line.
    if (penWidth < 0 || total == 0) return FALSE;
    style = PS_USERSTYLE;
    width = penWidth;
    colour = penColour;
    dashes = pattern;
    created_ = true;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF brushColour) {
    style = BS_SOLID;
    colour = brushColour;
    created_ = true;
    return TRUE;
}

BOOL CBrush::CreateNullBrush() {
    style = BS_NULL;
    // A fixed colour gives all null brushes the same key in KeyOf, whatever colour the object had
    // before.
    colour = 0;
    created_ = true;
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* source) {
    if (source == nullptr) return FALSE;
    lf = *source;
    // The source's face name may fill the field without a zero byte; this one ends it at the cost
    // of its last character.
    lf.lfFaceName[sizeof(lf.lfFaceName) - 1] = '\0';
    created_ = true;
    return TRUE;
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const char* faceName) {
    if (tenthsOfPoint <= 0) return FALSE;
    lf = LOGFONTA{};
    // There are 720 tenths of a point in an inch, taken here as 96 pixels: 90 (9 points) gives 90
    // * 96 / 720 = 12, stored as -12. The minus sign makes it a character height and not a cell
    // height.
    lf.lfHeight = -MulDivRound(tenthsOfPoint, 96, 720);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    CopyTextField(lf.lfFaceName, sizeof(lf.lfFaceName), faceName);
    created_ = true;
    return TRUE;
}

// ---- CDC: state -----------------------------------------------------------

void CDC::InitState() {
    state_.pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    state_.brush.CreateSolidBrush(RGB(255, 255, 255));
    state_.font.lf = LOGFONTA{};
    state_.font.lf.lfWeight = FW_NORMAL;
    state_.font.lf.lfCharSet = SHIFTJIS_CHARSET;
    // The font passes through CreateFontIndirect because that marks it as created, which
    // SelectObject demands when the font is later put back. The local copy keeps the source apart
    // from the field being written.
    LOGFONTA lf = state_.font.lf;
    state_.font.CreateFontIndirect(&lf);
}

namespace {

// The fields are appended one by one, so padding and the created mark stay out of the key. The
// dashes, the only part of varying length, come last, so different pens cannot run together into
// equal keys.
std::string KeyOf(const CPen& pen) {
    std::string key;
    key.append(reinterpret_cast<const char*>(&pen.style), sizeof pen.style);
    key.append(reinterpret_cast<const char*>(&pen.width), sizeof pen.width);
    key.append(reinterpret_cast<const char*>(&pen.colour), sizeof pen.colour);
    key.append(reinterpret_cast<const char*>(pen.dashes.data()),
               pen.dashes.size() * sizeof(DWORD));
    return key;
}

std::string KeyOf(const CBrush& brush) {
    std::string key;
    key.append(reinterpret_cast<const char*>(&brush.style), sizeof brush.style);
    key.append(reinterpret_cast<const char*>(&brush.colour), sizeof brush.colour);
    return key;
}

// The key takes in every byte of the LOGFONTA, including those behind the end of the face name.
// Two fonts that differ only there get separate entries.
std::string KeyOf(const CFont& font) {
    return std::string(reinterpret_cast<const char*>(&font.lf), sizeof font.lf);
}

// Keeps a copy of the replaced object and returns the stored copy. Looked
// up before a node is made: a paint selects the pens of its figures in turn,
// and nearly all of them have been replaced before.
template <typename T>
T* KeepReplaced(std::map<std::string, T>& kept, const T& replaced) {
    // Map nodes do not move when others are added, so pointers handed out earlier stay good while
    // the map grows.
    std::string key = KeyOf(replaced);
    const auto at = kept.lower_bound(key);
    if (at != kept.end() && at->first == key) return &at->second;
    // The lower bound already found serves as the hint, which saves a second search. The key is
    // moved only here, after its last comparison.
    return &kept.emplace_hint(at, std::move(key), replaced)->second;
}

}  // namespace

// The state holds a copy, so the caller may destroy the pen after selecting it, and later changes
// to it show only once it is selected again. The result points to the kept copy of the pen before;
// passing it back restores that pen. The brush and font versions work the same way.
CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr || !pen->IsCreated()) return nullptr;
    // Must come before the assignment, which overwrites the pen to be kept. Existing entries are
    // left untouched, so pen may itself be a pointer returned by an earlier call.
    CPen* old = KeepReplaced(oldPens_, state_.pen);
    state_.pen = *pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (brush == nullptr || !brush->IsCreated()) return nullptr;
    CBrush* old = KeepReplaced(oldBrushes_, state_.brush);
    state_.brush = *brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    if (font == nullptr || !font->IsCreated()) return nullptr;
    CFont* old = KeepReplaced(oldFonts_, state_.font);
    state_.font = *font;
    return old;
}

CGdiObject* CDC::SelectStockObject(int index) {
    // Locals are enough, since SelectObject copies what it is given. The pointer returned is the
    // replaced object, not the stock one.
    CPen pen;
    CBrush brush;
    switch (index) {
    case NULL_PEN: pen.CreatePen(PS_NULL, 1, RGB(0, 0, 0)); return SelectObject(&pen);
    case BLACK_PEN: pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0)); return SelectObject(&pen);
    case WHITE_PEN: pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255)); return SelectObject(&pen);
    case NULL_BRUSH: brush.CreateNullBrush(); return SelectObject(&brush);
    case BLACK_BRUSH: brush.CreateSolidBrush(RGB(0, 0, 0)); return SelectObject(&brush);
    case WHITE_BRUSH: brush.CreateSolidBrush(RGB(255, 255, 255)); return SelectObject(&brush);
    default: return nullptr;
    }
}

void CDC::IntersectClipRect(const RECT& r) {
    RECT c = r;
    if (state_.clipped) {
        // Read by value: the state's packed rectangle may lie unaligned.
        const RECT had = state_.clip;
        // The clip can only shrink here. A clip from 0 to 100 met by 150 to 200 gives left 150 and
        // right 100, which is then closed to 150 and 150.
        c = RECT{std::max(c.left, had.left), std::max(c.top, had.top), std::min(c.right, had.right),
                 std::min(c.bottom, had.bottom)};
    }
    // An empty clip stays empty, whatever order its sides came in.
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    // Set for an empty result as well: an empty clip is not the same as having none.
    state_.clipped = true;
    state_.clip = c;
}

int CDC::SetROP2(int mode) {
    // Only these two modes are taken. Others leave the state alone and return 0, which is no valid
    // mode and so marks the failure.
    if (mode != R2_NOT && mode != R2_COPYPEN) return 0;
    const int old = state_.rop2;
    state_.rop2 = mode;
    return old;
}

int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    const int old = state_.bkMode;
    state_.bkMode = mode;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF c) {
    const COLORREF old = state_.bkColour;
    state_.bkColour = c;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF c) {
    const COLORREF old = state_.textColour;
    state_.textColour = c;
    return old;
}

// ---- CDC: mapping ---------------------------------------------------------

namespace {

// Logical units of an inch in each metric mode.
int MetricUnitsPerInch(int mode) {
    switch (mode) {
    // An inch is 25.4 mm, so 254 tenths of a millimetre here and 2540 hundredths in the next mode.
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    // Zero stands for "not a metric mode"; SetMapMode uses it to refuse unknown values.
    default: return 0;
    }
}

}  // namespace

int CDC::SetMapMode(int mode) {
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC && MetricUnitsPerInch(mode) == 0) return 0;
    const int old = mapMode_;
    // Set before the branches, because Metric() takes no argument and answers for the context's
    // present mode.
    mapMode_ = mode;
    if (mode == MM_TEXT) {
        windowExt_ = SIZE{1, 1};
        viewportExt_ = SIZE{1, 1};
    } else if (mode == MM_ISOTROPIC) {
        // Keeps the present extents and only evens out their scales. MM_ANISOTROPIC has no branch,
        // so its extents stay as they were.
        AdjustIsotropic();
    } else if (Metric()) {
        const int units = MetricUnitsPerInch(mode);
        windowExt_ = SIZE{units, units};
        // The negative height makes y grow upwards: at 96 dots per inch in MM_LOMETRIC, y = 254
        // maps to 254 * -96 / 254 = -96, an inch above the origin. The minimum of 1 keeps the
        // extents from being 0, as DPtoLP divides by them.
        viewportExt_ = SIZE{std::max(1, GetDeviceCaps(LOGPIXELSX)), -std::max(1, GetDeviceCaps(LOGPIXELSY))};
    }
    return old;
}

// Returns either state_ itself or the scaled copy placed in the caller's optional, so that
// optional has to outlive the use of the reference. Outside the metric modes nothing is copied,
// and pen widths and font sizes count as device pixels.
const GdiState& CDC::Drawn(std::optional<GdiState>* scaled) const {
    if (!Metric()) return state_;
    GdiState& s = scaled->emplace(state_);
    if (s.pen.width > 0) {
        // At 96 dots per inch in MM_LOMETRIC a width of 10 gives 3.78, rounded to 4, and a width
        // of 1 gives 0.38, raised from 0 to 1 so that the line does not vanish. A width of 0 skips
        // this step and stays 0.
        s.pen.width = std::max<LONG>(1, std::abs(MulDivRound(s.pen.width, viewportExt_.cx, windowExt_.cx)));
    }
    // Heights keep their sign: a negative one is the character's, a
    // positive one the cell's.
    s.font.lf.lfHeight = MulDivRound(s.font.lf.lfHeight, std::abs(viewportExt_.cy), windowExt_.cy);
    // No absolute value is needed for the width, as SetMapMode makes the horizontal extent at
    // least 1 in metric modes.
    s.font.lf.lfWidth = MulDivRound(s.font.lf.lfWidth, viewportExt_.cx, windowExt_.cx);
    return s;
}

SIZE CDC::SetWindowExt(int cx, int cy) {
    const SIZE old = windowExt_;
    // MM_TEXT and the metric modes have fixed extents, and a zero would become a divisor in the
    // mapping. A refused call returns the present extent, just as a successful one returns the
    // old.
    if (mapMode_ == MM_TEXT || Metric() || cx == 0 || cy == 0) return old;
    windowExt_ = SIZE{cx, cy};
    if (mapMode_ == MM_ISOTROPIC) AdjustIsotropic();
    return old;
}

SIZE CDC::SetViewportExt(int cx, int cy) {
    const SIZE old = viewportExt_;
    if (mapMode_ == MM_TEXT || Metric() || cx == 0 || cy == 0) return old;
    viewportExt_ = SIZE{cx, cy};
    // The adjusted extent replaces the one asked for, which is not remembered. A later
    // SetWindowExt therefore starts from the shrunken viewport; setting the window first and the
    // viewport second uses the full size.
    if (mapMode_ == MM_ISOTROPIC) AdjustIsotropic();
    return old;
}

// Shrinks the viewport extent of the axis with the larger scale so that a
// logical unit is as long on both axes; signs are kept.
void CDC::AdjustIsotropic() {
    // Widened before abs, as the lowest LONG has no positive counterpart in its own type.
    const int64_t wx = std::abs(static_cast<int64_t>(windowExt_.cx));
    const int64_t wy = std::abs(static_cast<int64_t>(windowExt_.cy));
    const int64_t vx = std::abs(static_cast<int64_t>(viewportExt_.cx));
    const int64_t vy = std::abs(static_cast<int64_t>(viewportExt_.cy));
    // Compare vx / wx with vy / wy without dividing.
    const __int128 sx = static_cast<__int128>(vx) * wy;
    // With a window of 100 by 100 and a viewport of 200 by 100, sx is 20000 and sy 10000: x has
    // the larger scale, and its extent becomes 100 * 100 / 100 = 100.
    const __int128 sy = static_cast<__int128>(vy) * wx;
    if (sx < sy) {
        // At least 1, so that rounding a very small extent down cannot leave a zero divisor for
        // DPtoLP.
        const LONG y = std::max<LONG>(1, MulDivRound(vx, wy, wx));
        viewportExt_.cy = Sign(viewportExt_.cy) * y;
    } else if (sy < sx) {
        const LONG x = std::max<LONG>(1, MulDivRound(vy, wx, wy));
        viewportExt_.cx = Sign(viewportExt_.cx) * x;
    }
}

// The window origin is in logical units and the viewport origin in device pixels; the mapping puts
// the first onto the second. Both may be set in every mode.
POINT CDC::SetWindowOrg(int x, int y) {
    const POINT old = windowOrg_;
    windowOrg_ = POINT{x, y};
    return old;
}

POINT CDC::SetViewportOrg(int x, int y) {
    const POINT old = viewportOrg_;
    viewportOrg_ = POINT{x, y};
    return old;
}

void CDC::LPtoDP(POINT* pts, int n) const {
    if (pts == nullptr) return;
    for (int i = 0; i < n; ++i) pts[i] = ToDevice(pts[i]);
}

// Equal extents (MM_TEXT, and any mapping one to one) scale nothing:
// MulDivRound answers its first factor clamped, so the point is only moved,
// clamped before and after the move as the general form clamps it. Every
// point a paint draws passes here.
namespace {
LONG MoveClamped(int64_t v, int64_t by) {
    // Clamping first also bounds the sum, so adding an origin cannot overflow 64 bits.
    const int64_t inner = std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max());
    return static_cast<LONG>(
        std::clamp<int64_t>(inner + by, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}
}  // namespace

// The inverse of ToDevice: take off the viewport origin, scale by window over viewport, add the
// window origin. Rounding makes the way back inexact: at 96 dots per inch in MM_LOMETRIC, a
// logical x of 1 becomes pixel 0 and returns as 0.
void CDC::DPtoLP(POINT* pts, int n) const {
    if (pts == nullptr) return;
    // The signs must agree as well: extents of 1 and -1 mirror the axis and take the general path.
    if (windowExt_.cx == viewportExt_.cx && windowExt_.cy == viewportExt_.cy) {
        for (int i = 0; i < n; ++i) {
            pts[i].x = MoveClamped(static_cast<int64_t>(pts[i].x) - viewportOrg_.x, windowOrg_.x);
            pts[i].y = MoveClamped(static_cast<int64_t>(pts[i].y) - viewportOrg_.y, windowOrg_.y);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int64_t dx = static_cast<int64_t>(pts[i].x) - viewportOrg_.x;
        const int64_t dy = static_cast<int64_t>(pts[i].y) - viewportOrg_.y;
        pts[i].x = ClampToLong(static_cast<__int128>(MulDivRound(dx, windowExt_.cx, viewportExt_.cx)) +
                               windowOrg_.x);
        pts[i].y = ClampToLong(static_cast<__int128>(MulDivRound(dy, windowExt_.cy, viewportExt_.cy)) +
                               windowOrg_.y);
    }
}

// The two corners are mapped separately and not reordered, so a mirrored axis leaves top greater
// than bottom. ToDeviceBox is the variant that sorts the sides.
void CDC::LPtoDP(RECT* r) const {
    if (r == nullptr) return;
    POINT corners[2] = {{r->left, r->top}, {r->right, r->bottom}};
    LPtoDP(corners, 2);
    *r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CDC::DPtoLP(RECT* r) const {
    if (r == nullptr) return;
    POINT corners[2] = {{r->left, r->top}, {r->right, r->bottom}};
    DPtoLP(corners, 2);
    *r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// With window origin 10 and extent 100, viewport origin 5 and extent 200, an x of 30 gives (30 -
// 10) * 200 / 100 + 5 = 45. The differences are taken in 64 bits, as two distant LONG values may
// lie further apart than a LONG can hold.
POINT CDC::ToDevice(POINT p) const {
    const int64_t lx = static_cast<int64_t>(p.x) - windowOrg_.x;
    const int64_t ly = static_cast<int64_t>(p.y) - windowOrg_.y;
    if (windowExt_.cx == viewportExt_.cx && windowExt_.cy == viewportExt_.cy) {
        return POINT{MoveClamped(lx, viewportOrg_.x), MoveClamped(ly, viewportOrg_.y)};
    }
    return POINT{
        ClampToLong(static_cast<__int128>(MulDivRound(lx, viewportExt_.cx, windowExt_.cx)) +
                    viewportOrg_.x),
        ClampToLong(static_cast<__int128>(MulDivRound(ly, viewportExt_.cy, windowExt_.cy)) +
                    viewportOrg_.y)};
}

RECT CDC::ToDeviceBox(int l, int t, int r, int b) const {
    const POINT a = ToDevice(POINT{l, t});
    const POINT c = ToDevice(POINT{r, b});
    return Normalised(RECT{a.x, a.y, c.x, c.y});
}

// ---- CDC: drawing ---------------------------------------------------------

POINT CDC::MoveTo(int x, int y) {
    const POINT old = current_;
    // Kept in logical units, so a mapping changed before the next LineTo also moves the start of
    // that line.
    current_ = POINT{x, y};
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    const POINT segment[2] = {ToDevice(current_), ToDevice(POINT{x, y})};
    // The position advances even without a surface, so the path goes on the same whether or not
    // anything is drawn.
    current_ = POINT{x, y};
    if (surface_ == nullptr) return FALSE;
    std::optional<GdiState> scaled;
    surface_->Polyline(segment, 2, Drawn(&scaled));
    return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int n) {
    // One point makes no line. Unlike LineTo, this neither uses nor moves the current position.
    if (surface_ == nullptr || pts == nullptr || n < 2) return FALSE;
    const DevicePoints device(*this, pts, n);
    std::optional<GdiState> scaled;
    surface_->Polyline(device.data(), n, Drawn(&scaled));
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int n) {
    if (surface_ == nullptr || pts == nullptr || n < 2) return FALSE;
    const DevicePoints device(*this, pts, n);
    std::optional<GdiState> scaled;
    surface_->Polygon(device.data(), n, Drawn(&scaled));
    return TRUE;
}

// The outline runs through the outermost pixels of the box, so the polygon
// handed on has its corners at right - 1 and bottom - 1.
BOOL CDC::Rectangle(int l, int t, int r, int b) {
    if (surface_ == nullptr) return FALSE;
    const RECT d = ToDeviceBox(l, t, r, b);
    // An empty box draws nothing yet counts as success; going on would put corners at right - 1,
    // outside the box.
    if (d.right == d.left || d.bottom == d.top) return TRUE;
    const POINT corners[4] = {
        {d.left, d.top}, {d.right - 1, d.top}, {d.right - 1, d.bottom - 1}, {d.left, d.bottom - 1}};
    std::optional<GdiState> scaled;
    surface_->Polygon(corners, 4, Drawn(&scaled));
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b) {
    if (surface_ == nullptr) return FALSE;
    std::optional<GdiState> scaled;
    // The box is handed on with its right and bottom sides as mapped, without the step back by one
    // pixel that Rectangle makes. Arc does the same.
    surface_->Ellipse(ToDeviceBox(l, t, r, b), Drawn(&scaled));
    return TRUE;
}

BOOL CDC::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    if (surface_ == nullptr) return FALSE;
    std::optional<GdiState> scaled;
    surface_->Arc(ToDeviceBox(l, t, r, b), ToDevice(POINT{xs, ys}), ToDevice(POINT{xe, ye}), Drawn(&scaled));
    return TRUE;
}

BOOL CDC::Arc(const RECT* box, POINT start, POINT end) {
    if (box == nullptr) return FALSE;
    return Arc(box->left, box->top, box->right, box->bottom, start.x, start.y, end.x, end.y);
}

// Takes device pixels: callers map their rectangle first, and mapping it here again would scale it
// twice. Empty rectangles are dropped, which FrameRect relies on.
void CDC::FillDeviceRect(const RECT& device, COLORREF colour) {
    if (surface_ == nullptr || device.left >= device.right || device.top >= device.bottom) return;
    surface_->FillRect(device, colour, state_);
}

void CDC::FillRect(const RECT* r, CBrush* brush) {
    if (r == nullptr || brush == nullptr || brush->style != BS_SOLID) return;
    FillDeviceRect(ToDeviceBox(r->left, r->top, r->right, r->bottom), brush->colour);
}

void CDC::FillSolidRect(const RECT* r, COLORREF colour) {
    // Changes the background colour for later drawing too, and does so even when the rectangle is
    // null.
    SetBkColor(colour);
    if (r == nullptr) return;
    FillDeviceRect(ToDeviceBox(r->left, r->top, r->right, r->bottom), colour);
}

// Four disjoint strips, so that an inverting frame touches each pixel once.
void CDC::FrameRect(const RECT* r, CBrush* brush) {
    if (r == nullptr || brush == nullptr || brush->style != BS_SOLID) return;
    const RECT d = ToDeviceBox(r->left, r->top, r->right, r->bottom);
    if (d.left >= d.right || d.top >= d.bottom) return;
    const COLORREF c = brush->colour;
    // The top and bottom rows take the full width and the sides only the rows between. A box of 10
    // by 5 pixels gets 10 + 10 + 3 + 3 = 26 pixels, its exact outline.
    FillDeviceRect(RECT{d.left, d.top, d.right, d.top + 1}, c);
    // In a box one pixel high the bottom row is the top row again, and filling it twice would undo
    // an inversion.
    if (d.bottom - d.top < 2) return;
    FillDeviceRect(RECT{d.left, d.bottom - 1, d.right, d.bottom}, c);
    // At a height of 2 no rows are left between, and FillDeviceRect drops the empty strip.
    FillDeviceRect(RECT{d.left, d.top + 1, d.left + 1, d.bottom - 1}, c);
    // The same holds across: in a box one pixel wide the left strip is also the right one.
    if (d.right - d.left < 2) return;
    FillDeviceRect(RECT{d.right - 1, d.top + 1, d.right, d.bottom - 1}, c);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    if (surface_ == nullptr) return CLR_INVALID;
    const POINT d = ToDevice(POINT{x, y});
    // The limits are tested after mapping, against the size of the surface in pixels.
    if (d.x < 0 || d.y < 0 || d.x >= surface_->Width() || d.y >= surface_->Height()) {
        return CLR_INVALID;
    }
    surface_->SetPixel(d.x, d.y, colour, state_);
    // Clearing the top byte keeps a successful answer distinct from CLR_INVALID, which has all
    // bits set.
    return colour & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (surface_ == nullptr) return CLR_INVALID;
    const POINT d = ToDevice(POINT{x, y});
    return surface_->GetPixel(d.x, d.y);
}

// A painter measures and draws its texts a character at a time: the state
// scaled for a metric mapping is made only on such a mapping, as even an
// empty one is cleared first, which costs more than the rest of the call.
BOOL CDC::TextOut(int x, int y, const char* cp932, int length) {
    if (surface_ == nullptr || cp932 == nullptr) return FALSE;
    const POINT d = ToDevice(POINT{x, y});
    const std::string text(cp932, TextLength(cp932, length));
    if (!Metric()) {
        surface_->TextOut(d.x, d.y, text, state_);
        return TRUE;
    }
    std::optional<GdiState> scaled;
    surface_->TextOut(d.x, d.y, text, Drawn(&scaled));
    return TRUE;
}

SIZE CDC::GetTextExtent(const char* cp932, int length) const {
    if (surface_ == nullptr || cp932 == nullptr) return SIZE{0, 0};
    const std::string text(cp932, TextLength(cp932, length));
    SIZE device{0, 0};
    if (!Metric()) {
        device = surface_->GetTextExtent(text, state_);
    } else {
        std::optional<GdiState> scaled;
        device = surface_->GetTextExtent(text, Drawn(&scaled));
    }
    // A size is scaled back by the extents alone, without the origins. The absolute value is for
    // mirrored axes: 96 pixels of height in MM_LOMETRIC at 96 dots per inch give 96 * 254 / -96 =
    // -254, returned as 254.
    return SIZE{std::abs(MulDivRound(device.cx, windowExt_.cx, viewportExt_.cx)),
                std::abs(MulDivRound(device.cy, windowExt_.cy, viewportExt_.cy))};
}

namespace {

// The part of a bitmap inside a source rectangle, as a 24-bit image of its
// own, top row last as the format wants.
std::vector<BYTE> CropToRgb24(const CDibLayout& layout, const BYTE* bits, const RGBQUAD* palette,
                              int paletteCount, int left, int top, int width, int height,
                              CDibLayout& cropped) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    std::vector<BYTE> out;
    // An empty vector is the sign of failure, which StretchDIBits tests for.
    if (!cropped.Read(h)) return out;
    out.assign(cropped.imageSize, 0);
    for (int y = 0; y < height; ++y) {
        // The positive height in the header means rows stored from the bottom up: of 3 rows, y = 0
        // goes to row 2 of the buffer. Bytes that pad a row to its stride keep the zeros set
        // above.
        BYTE* row = out.data() + static_cast<size_t>(height - 1 - y) * cropped.stride;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = layout.Pixel(bits, palette, paletteCount, left + x, top + y);
            // A 24-bit bitmap stores its bytes as blue, green, red.
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
    return out;
}

}  // namespace

int CDC::StretchDIBits(int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc,
                       int hSrc, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    if (surface_ == nullptr || bits == nullptr || info == nullptr) return 0;
    if (usage != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
    // Negative sizes, which would ask for a mirrored image, are refused along with empty ones.
    if (wDest <= 0 || hDest <= 0 || wSrc <= 0 || hSrc <= 0) return 0;
    CDibLayout layout;
    if (!layout.Read(info->bmiHeader)) return 0;
    const DWORD used = info->bmiHeader.biClrUsed;
    // Only depths up to 8 bits have a palette: 4 bits make 16 entries. A colour count of 0 means
    // all of them, and a count of 20 is cut to 16.
    const int fullPalette = layout.bitCount <= 8 ? (1 << layout.bitCount) : 0;
    const int paletteCount =
        used == 0 ? fullPalette : static_cast<int>(std::min<DWORD>(used, static_cast<DWORD>(fullPalette)));

    // The source rectangle counts rows from the bottom; turn it into rows from
    // the top and clip it to the image.
    const int64_t srcLeft = xSrc;
    // In an image 100 rows high, ySrc 0 and hSrc 30 give 100 - 0 - 30 = 70, so rows 70 to 99 from
    // the top, the lowest thirty.
    const int64_t srcTop = static_cast<int64_t>(layout.height) - ySrc - hSrc;
    const int64_t x0 = std::max<int64_t>(srcLeft, 0);
    const int64_t y0 = std::max<int64_t>(srcTop, 0);
    const int64_t x1 = std::min<int64_t>(srcLeft + wSrc, layout.width);
    const int64_t y1 = std::min<int64_t>(srcTop + hSrc, layout.height);
    if (x0 >= x1 || y0 >= y1) return 0;

    // The destination, logical, shrinks in proportion with the clipped source.
    const LONG dl = xDest + MulDivRound(x0 - srcLeft, wDest, wSrc);
    // Each side moves by its clipped share. A source from -10, 100 wide, drawn 200 wide, has x0 =
    // 0, so its left side moves in by 10 * 200 / 100 = 20 and the visible part keeps its scale.
    const LONG dr = xDest + MulDivRound(x1 - srcLeft, wDest, wSrc);
    const LONG dt = yDest + MulDivRound(y0 - srcTop, hDest, hSrc);
    const LONG db = yDest + MulDivRound(y1 - srcTop, hDest, hSrc);
    const RECT dest = ToDeviceBox(dl, dt, dr, db);
    if (dest.left >= dest.right || dest.top >= dest.bottom) return 0;

    const auto* pixels = static_cast<const BYTE*>(bits);
    // The palette begins after the header's own stated size, as longer header versions than
    // BITMAPINFOHEADER exist.
    const auto* palette = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) +
                                                           info->bmiHeader.biSize);
    // A source that covers the whole image is passed on with its own header and palette, without
    // copying any pixels.
    const bool whole = x0 == 0 && y0 == 0 && x1 == layout.width && y1 == layout.height;
    if (whole) {
        surface_->StretchDIBits(dest, info->bmiHeader, palette, paletteCount, pixels, state_);
    } else {
        CDibLayout cropped;
        const std::vector<BYTE> part = CropToRgb24(
            layout, pixels, palette, paletteCount, static_cast<int>(x0), static_cast<int>(y0),
            static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), cropped);
        if (part.empty()) return 0;
        BITMAPINFOHEADER h{};
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = cropped.width;
        h.biHeight = cropped.height;
        h.biPlanes = 1;
        h.biBitCount = 24;
        h.biCompression = BI_RGB;
        // The crop has its colours already looked up, so no palette goes with it.
        surface_->StretchDIBits(dest, h, nullptr, 0, part.data(), state_);
    }
    // The answer is the number of source rows used after clipping, not the height drawn.
    return static_cast<int>(y1 - y0);
}

// ---- Window surfaces ------------------------------------------------------

namespace {

std::mutex& WindowSurfacesMutex() {
    // A static inside a function is made at its first use, so the lock and the map below also work
    // for calls made while other globals are being initialised.
    static std::mutex m;
    return m;
}

std::map<HWND, CSurface*>& WindowSurfaces() {
    static std::map<HWND, CSurface*> surfaces;
    return surfaces;
}

}  // namespace

// The map stores the bare pointer and takes no ownership: a surface has to be unregistered with a
// null pointer before it is destroyed. Registering a window again replaces its surface.
void SetWindowSurface(HWND window, CSurface* surface) {
    std::lock_guard<std::mutex> lock(WindowSurfacesMutex());
    if (surface == nullptr) {
        WindowSurfaces().erase(window);
    } else {
        WindowSurfaces()[window] = surface;
    }
}

CSurface* GetWindowSurface(HWND window) {
    std::lock_guard<std::mutex> lock(WindowSurfacesMutex());
    // Looked up with find, since the index operator would add a null entry for every unknown
    // window. The lock covers the lookup only, not the later use of the surface.
    const auto it = WindowSurfaces().find(window);
    return it == WindowSurfaces().end() ? nullptr : it->second;
}

// The surface is looked up once, here. A surface registered for the window later does not reach
// this context, and for a window without one the drawing calls find a null surface and do nothing.
CClientDC::CClientDC(HWND window) : CDC(GetWindowSurface(window)), window_(window) {}
