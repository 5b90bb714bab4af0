/*
 * Store operations hand the four static members to a ContourStore made for that one call, so an
 * object carries no state of its own between calls. Boxes are worked out here instead, from the
 * vertices first and then from the arcs.
 */
#include "IsoLineList/IsoLineList.h"

#include <cstring>
#include <string>

#include "contour_arcs.h"
#include "contour_name.h"
#include "contour_store.h"
#include "platform/sjis.h"

CONTOUR* CIsoLineList::data = nullptr;
int32_t CIsoLineList::No = 0;
CONTOUR* CIsoLineList::block = nullptr;
long CIsoLineList::capacity = 0;

CIsoLineList::CIsoLineList() = default;

CIsoLineList::~CIsoLineList() = default;

void isoline::EndContourName(CONTOUR_HEAD* head) {
    // The name goes through a string because the field may hold no zero and is itself the target
    // of the copy.
    const std::string name(head->name, strnlen(head->name, sizeof head->name));
    CopyTextField(head->name, sizeof head->name, name.c_str());
}

long CIsoLineList::Count() { return ContourStore(data, No, block, capacity).Count(); }

int CIsoLineList::MakeContour(CONTOUR* contour) {
    if (contour == nullptr) return 0;
    // The name is ended in a local copy; the caller's record goes along only to receive the new
    // id.
    CONTOUR copy = *contour;
    isoline::EndContourName(&copy.head);
    return ContourStore(data, No, block, capacity).Make(copy, contour);
}

int CIsoLineList::Delete(long i) { return ContourStore(data, No, block, capacity).Delete(i); }

int CIsoLineList::FreeMemory() { return ContourStore(data, No, block, capacity).Free(); }

int CIsoLineList::GetOutsideRect(const CONTOUR* contour, DPT* lo, DPT* hi) const {
    if (contour == nullptr || lo == nullptr || hi == nullptr) return 0;
    const int32_t n = contour->head.vertex_count;
    const CONTOUR_VERTEX* vertices = contour->vertices;
    if (n <= 0 || vertices == nullptr) return 0;
    DPT low = vertices[0].point;
    DPT high = low;
    for (int32_t k = 1; k < n; ++k) listcommon::WidenToPoint(vertices[k].point, &low, &high);
    // An arc can bulge past its vertices: the unit circle from (0.8, 0.6) through (0.6, 0.8) to
    // (-0.6, 0.8) reaches y = 1.
    isoline::WidenByArcs(vertices, n, &low, &high);
    *lo = low;
    *hi = high;
    return 1;
}

int CIsoLineList::GetOutsideRect(DPT* lo, DPT* hi) const {
    if (lo == nullptr || hi == nullptr) return 0;
    auto boxOf = [this](long i, DPT* a, DPT* b) { return GetOutsideRect(&data[i], a, b) == 1; };
    return listcommon::BoxAroundAll(Count(), boxOf, lo, hi) ? 1 : 0;
}
