/*
 * Edits a private copy of the live mode block and merges it back field by field. The constructor
 * takes the copy, OnInitDialog shows it, and OnCommand stores each readable entry in it at once.
 * Apply moves over the values that pass its range tests, then passes the merged block to the start
 * values and to the settings derived from it. Until then nothing live changes.
 */
#include "settings/size_page.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "settings/options_apply.h"
#include "settings/page_fields.h"
#include "shared/number_field.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr uint32_t kInt16Max = std::numeric_limits<int16_t>::max();
constexpr uint32_t kByteMax = 255;

}  // namespace

CZemSize::CZemSize() : COptionsPage(kSizePageTemplate) { modes_ = CZemInfo::b_mode; }

// The block is packed: its doubles are reached by their offsets and copied.
int CZemSize::NumberOffset(int id) {
    switch (id) {
        case kD1: return offsetof(B_MODE, dim_d1);
        case kD2: return offsetof(B_MODE, dim_d2);
        case kOffset: return offsetof(B_MODE, dim_text_offset);
        case kExtension1: return offsetof(B_MODE, ext_line1);
        case kExtension2: return offsetof(B_MODE, ext_line2);
        case kCharWidth: return offsetof(B_MODE, dim_char_width);
        case kCharHeight: return offsetof(B_MODE, dim_char_height);
        // Tells OnCommand that the id is none of the page's number edits, so the message goes on
        // to the base class.
        default: return -1;
    }
}

// The offset is added to the block's address unchecked, so it must be a result of NumberOffset
// other than -1.
double CZemSize::Number(int offset) const {
    double value = 0;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&modes_) + offset, sizeof value);
    return value;
}

void CZemSize::SetNumber(int offset, double value) {
    std::memcpy(reinterpret_cast<uint8_t*>(&modes_) + offset, &value, sizeof value);
}

BOOL CZemSize::OnInitDialog() {
    CFillingGuard filling(&filling_);
    ShowWholeField(*this, kZoom, modes_.zoom_factor);
    ShowWholeField(*this, kScaleDecimals, modes_.scale_decimals);
    ShowWholeField(*this, kDimDecimals, modes_.dim_decimals);
    ShowWholeField(*this, kSearchRadius, modes_.search_radius);
    ShowWholeField(*this, kInterval, modes_.auto_save_interval);
    ShowWholeField(*this, kImageBuffer, modes_.image_buffer_mb);
    // An id listed here needs its case in NumberOffset, or -1 would be used as an offset.
    for (int id : {kD1, kD2, kOffset, kExtension1, kExtension2, kCharWidth, kCharHeight}) {
        ShowNumberField(*this, id, Number(NumberOffset(id)));
    }
    return TRUE;
}

BOOL CZemSize::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code != EN_CHANGE) return COptionsPage::OnCommand(wParam, lParam);
    if (filling_) return TRUE;
    uint32_t whole = 0;
    switch (id) {
        case kZoom:
            // Here and below the limit is chosen to fit the member, 255 for a byte and 32767 for
            // an int16_t, so the cast cannot cut the number.
            if (ReadWholeField(*this, id, kByteMax, &whole)) modes_.zoom_factor = static_cast<uint8_t>(whole);
            return TRUE;
        case kScaleDecimals:
            if (ReadWholeField(*this, id, kMaxDecimals, &whole)) modes_.scale_decimals = static_cast<uint8_t>(whole);
            return TRUE;
        case kDimDecimals:
            if (ReadWholeField(*this, id, kMaxDecimals, &whole)) modes_.dim_decimals = static_cast<uint8_t>(whole);
            return TRUE;
        case kSearchRadius:
            if (ReadWholeField(*this, id, kInt16Max, &whole)) modes_.search_radius = static_cast<int16_t>(whole);
            return TRUE;
        case kInterval:
            if (ReadWholeField(*this, id, kInt16Max, &whole)) modes_.auto_save_interval = static_cast<int16_t>(whole);
            return TRUE;
        case kImageBuffer:
            if (ReadWholeField(*this, id, kByteMax, &whole)) modes_.image_buffer_mb = static_cast<uint8_t>(whole);
            return TRUE;
        default: break;
    }
    const int offset = NumberOffset(id);
    if (offset >= 0) {
        float parsed = 0;
        // Starts as the stored number, so if the read leaves it alone, SetNumber just writes the
        // same value back.
        double value = Number(offset);
        ReadNumberField(*this, id, &parsed, &value);
        SetNumber(offset, value);
        return TRUE;
    }
    return COptionsPage::OnCommand(wParam, lParam);
}

int CZemSize::Apply(int /*answer*/) {
    B_MODE& live = CZemInfo::b_mode;
    const B_MODE& m = modes_;
    // A value that fails its test is skipped and the live one stays: a radius of 0 leaves the old
    // radius in force.
    if (m.search_radius > 0) live.search_radius = m.search_radius;
    if (m.auto_save_interval > 0) live.auto_save_interval = m.auto_save_interval;
    if (m.dim_char_width > 0) live.dim_char_width = m.dim_char_width;
    if (m.dim_char_height > 0) live.dim_char_height = m.dim_char_height;
    // These sizes have no edit on this page; they come from the copy taken when it was made.
    for (int i = 0; i < 4; ++i) {
        const double kept = m.dim_size[i];
        if (kept > 0) live.dim_size[i] = kept;
    }
    // Zero is a usable distance for these three, so only negatives are held back, while the
    // extension lines below must be above zero.
    if (m.dim_d1 >= 0) live.dim_d1 = m.dim_d1;
    if (m.dim_d2 >= 0) live.dim_d2 = m.dim_d2;
    if (m.dim_text_offset >= 0) live.dim_text_offset = m.dim_text_offset;
    if (m.ext_line1 > 0) live.ext_line1 = m.ext_line1;
    if (m.ext_line2 > 0) live.ext_line2 = m.ext_line2;
    if (m.zoom_factor != 0) live.zoom_factor = m.zoom_factor;
    // No test here, as zero decimals is a valid choice.
    live.scale_decimals = m.scale_decimals;
    live.dim_decimals = m.dim_decimals;
    if (m.image_buffer_mb != 0) live.image_buffer_mb = m.image_buffer_mb;

    // Read from the live block after the merge, so a refused value never gets into the derived
    // settings.
    CZemInfo::msr_pos = live.dim_decimals;
    CPeerLink::prt_pos = live.scale_decimals;
    // The whole block, the mode page's switches with it.
    if (COptionsApply* apply = COptionsApply::Current()) {
        // The merged block is stored rather than modes_, which may still hold entries refused
        // above.
        if (init_param::Image* image = apply->InitParam()) image->modes = live;
    }
    CDisplayList::R_CROSS = live.search_radius;
    return 1;
}
