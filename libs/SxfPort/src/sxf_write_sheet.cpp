// The writer's last pass: the sheet assembly with its paper, one placement
// per named coordinate group putting that group's composite figure on the
// paper, and the figures of the group "sheet" drawn on the sheet directly,
// moved from the paper's centre to its lower left corner.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "SxfPort/SxfPortBase.h"
#include "balloonset/balloonset.h"
#include "labelset/labelset.h"
#include "platform/sjis.h"
#include "polyset/polyset.h"
#include "splineset/splineset.h"
#include "sxf_exchange_internal.h"
#include "sxf_figure_shapes.h"
#include "zeminfo/table_copy.h"

namespace {

int32_t Used(const void* records, int32_t n) { return records != nullptr && n > 0 ? n : 0; }

std::string Field(const char* text, size_t bytes) { return std::string(text, strnlen(text, bytes)); }

constexpr char kSheetGroup[] = "sheet";

// The paper kind of a paper name: 0 to 4 for "A0" to "A4", 9 (free size)
// for any other.
int32_t PaperKind(const std::string& paper) {
    static const char* const kinds[] = {"A0", "A1", "A2", "A3", "A4"};
    for (int32_t k = 0; k < 5; ++k) {
        if (paper == kinds[k]) return k;
    }
    return 9;
}

}  // namespace

int CSxfPortBase::WriteSheet() {
    if (!AdvanceStep()) return 0;
    if (tbl == nullptr) return 1;

    const DRAW_HEADER& drawing = tbl->head.drawing;
    Sheet_StructDF sheet{};
    const std::string name = Field(reinterpret_cast<const char*>(drawing.reserved), sizeof drawing.reserved);
    CopyTextField(sheet.name, sizeof sheet.name, name.c_str());
    const int32_t width = drawing.paper_width;
    const int32_t height = drawing.paper_height;
    sheet.type = PaperKind(Field(drawing.paper, sizeof drawing.paper));
    if (sheet.type == 9) {
        sheet.x = width;
        sheet.y = height;
    }
    const uint8_t orientation = drawing.orientation;
    sheet.orient = orientation == kLandscape ? 1 : 0;
    edition_.write_assembly_name(1, &sheet);

    const double halfWidth = width / 2.0;
    const double halfHeight = height / 2.0;
    const int groups = tbl->group != nullptr ? std::clamp<int>(tbl->head.groups, 0, CTableCopy::kCapacity) : 0;
    for (int g = 0; g < groups; ++g) {
        CheckMessage();
        const GROUP_REC& group = tbl->group[g];
        const std::string groupName = Field(group.name, sizeof group.name - 1);
        const double ox = group.origin_x, oy = group.origin_y;
        if (groupName.empty()) continue;
        if (groupName != kSheetGroup) {
            Sfigloc_StructDF s{};
            // The byte behind the name keeps the layer of the placement the
            // group was read with; a code this file does not hold is none.
            const uint8_t layer = static_cast<uint8_t>(group.name[sizeof group.name - 1]);
            const bool known = layer != 0 && std::find(std::begin(layerCodeOut), std::end(layerCodeOut),
                                                       static_cast<int32_t>(layer)) != std::end(layerCodeOut);
            s.layer = known ? layer : 0;
            CopyTextField(s.name, sizeof s.name, groupName.c_str());
            const double angle = group.angle;
            s.x = ox + halfWidth;
            s.y = oy + halfHeight;
            s.angle = sxfexchange::ToDegrees(angle);
            s.ratio_x = group.scale_x;
            s.ratio_y = group.scale_y;
            char feature[] = "SFIG_LOCATE";
            edition_.write_next_feature(feature, &s);
            continue;
        }

        // The group "sheet": its figures straight on the paper.
        const DPT d{ox + halfWidth, oy + halfHeight};
        const auto inGroup = [g](const auto& header) {
            const int16_t own = header.group;
            return own == g;
        };
        const bool read = sxfshapes::EachSingleFigure(
            [&](int kind, const auto& run) { return ReadRuns(kind, run); },
            [&](const auto& r) {
                using Record = std::decay_t<decltype(r)>;
                if (!inGroup(r.header)) return;
                if constexpr (std::is_same_v<Record, PTDT>) WriteMoved(-1, r, d);
                else if constexpr (std::is_same_v<Record, S_WORD>) WriteMoved(r, d, true);
                else WriteMoved(r, d);
            });
        // A sheet short of the figures the store cannot page in is not
        // to pass for the drawing.
        if (!read) return Fail("単一図形の一時ファイルを読めません。");
        const int32_t splines = Used(CSplineList::data, CSplineList::No);
        for (const uint8_t type : {uint8_t{1}, uint8_t{0}}) {
            for (int32_t i = 0; i < splines; ++i) {
                const SPLN& r = CSplineList::data[i];
                const uint8_t own = r.type;
                if (own == type && inGroup(r.header)) WriteMoved(r, d);
            }
        }
        for (int32_t i = 0; i < Used(CPolyList::data, CPolyList::No); ++i) {
            if (inGroup(CPolyList::data[i].header)) WriteMoved(CPolyList::data[i], d);
        }
        for (int32_t i = 0; i < Used(CLabelList::data, CLabelList::No); ++i) {
            if (inGroup(CLabelList::data[i].header)) WriteMoved(CLabelList::data[i], d);
        }
        for (int32_t i = 0; i < Used(CBalloonList::data, CBalloonList::No); ++i) {
            if (inGroup(CBalloonList::data[i].header)) WriteMoved(CBalloonList::data[i], d);
        }
    }
    return 1;
}
