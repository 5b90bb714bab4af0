#include "dimension/dimension_params.h"

#include <cstring>

#include "dimension/edge_frame_file.h"

namespace dimension_params {

const char* const kArrowNames[kArrowKinds] = {
    "blanked arrow", "blanked box", "blanked dot", "dimension origin", "filled box",    "filled arrow",
    "filled dot",    "integral symbol", "open arrow", "slash",          "unfilled arrow",
};

namespace {

const char* const kPreviewFiles[kArrowKinds] = {
    "blanked_arrow.zem", "blanked_box.zem",  "blanked_dot.zem", "dimension_origin.zem",
    "filled_box.zem",    "filled_arrow.zem", "filled_dot.zem",  "integral_symbol.zem",
    "open_arrow.zem",    "slash.zem",        "unfilled_arrow.zem",
};

bool InList(int kind) { return kind >= 1 && kind <= kArrowKinds; }

}  // namespace

int ArrowKindOfName(const char* name) {
    if (name == nullptr) return 0;
    for (int i = 0; i < kArrowKinds; ++i) {
        if (std::strcmp(name, kArrowNames[i]) == 0) return i + 1;
    }
    return 0;
}

const char* PreviewFile(int kind) { return InList(kind) ? kPreviewFiles[kind - 1] : nullptr; }

bool IsDotKind(int kind) { return kind == 3 || kind == 4 || kind == 7; }

bool HasDirection(int kind) { return kind == 1 || kind == 6 || kind == 9 || kind == 11; }

double ArrowSizeOf(int kind, const B_MODE& mode) { return IsDotKind(kind) ? mode.dim_size[2] : mode.dim_size[1]; }

void StoreArrowSize(int kind, double size, B_MODE* mode) {
    if (IsDotKind(kind)) {
        mode->dim_size[2] = size;
    } else {
        mode->dim_size[1] = size;
    }
}

void SetToleranceText(const char* text, char (&field)[20]) {
    std::memset(field, 0, sizeof field);
    if (text != nullptr) std::strncpy(field, text, kToleranceChars);
}

void InitDefaults(B_MODE* mode, const char* first_font, const std::string& edge_path, Params* params) {
    Params fresh;
    B_MEASURE& b = fresh.block;
    b.valid = 1;
    b.ext1_on = b.ext2_on = b.comma = b.ext_len_on = 1;
    b.dist1 = mode->dim_d1;
    b.dist2 = mode->dim_d2;
    b.ext_len1 = mode->ext_line1;
    b.ext_len2 = mode->ext_line2;
    b.text_height = mode->dim_char_height;
    b.text_width = mode->dim_char_width;
    SetToleranceText("0.01", fresh.tolerance.upper);
    SetToleranceText("0.01", fresh.tolerance.lower);
    if (first_font != nullptr) std::strncpy(fresh.font, first_font, sizeof fresh.font - 1);
    EDGE_FRAME edge{};
    if (edge_frame::Read(edge_path, &edge) == EdgeFrameRead::kRead) {
        b.arrow1 = edge.arrow_kind;
        b.dir1 = edge.arrow_dir;
        b.ext_len_on = edge.fixed_ext_len;
        edge_frame::ApplySizes(edge, mode);
    }
    b.arrow_size = ArrowSizeOf(b.arrow1, *mode);
    *params = fresh;
}

bool Acceptable(const Params& params) {
    const double size = params.block.arrow_size, height = params.block.text_height,
                 width = params.block.text_width;
    if (size == 0 || !(height > 0) || !(width > 0)) return false;
    if (params.tolerance.flag != 0 && (params.tolerance.upper[0] == '\0' || params.tolerance.lower[0] == '\0')) {
        return false;
    }
    return true;
}

bool Decide(Params* params, B_MODE* mode, const std::string& edge_path, int mode_id, DDE_BUF* event) {
    const bool accepted = Acceptable(*params);
    B_MEASURE& b = params->block;
    if (accepted) {
        edge_frame::Write(edge_path, edge_frame::FromSettings(b.arrow1, b.dir1, *mode, b.ext_len_on));
        b.arrow2 = b.arrow1;
        b.dir2 = b.dir1;
        std::memset(event, 0, sizeof *event);
        event->length = kDecideLength;
        event->command = mode_id;
        event->code = kDdeCodeDecide;
        event->kind = kDdeKindEvent;
        char* at = event->payload;
        std::memcpy(at, &params->block, sizeof params->block);
        at += sizeof params->block;
        std::memcpy(at, &params->tolerance, sizeof params->tolerance);
        at += sizeof params->tolerance;
        std::memcpy(at, params->font, sizeof params->font);
    }
    mode->dim_d1 = b.dist1;
    mode->dim_d2 = b.dist2;
    mode->dim_char_height = b.text_height;
    mode->dim_char_width = b.text_width;
    mode->ext_line1 = b.ext_len1;
    mode->ext_line2 = b.ext_len2;
    return accepted;
}

void CancelEvent(int mode_id, DDE_BUF* event) {
    std::memset(event, 0, sizeof *event);
    event->length = 16;
    event->command = mode_id;
    event->code = kDdeCodeCancel;
    event->kind = kDdeKindEvent;
}

}  // namespace dimension_params
