// What the two drawing sources share: the checks of a drawing table's
// counts before its records are copied into the caller's table.
#pragma once

#include <string>

#include "records/drawing_state.h"

namespace dxfport {

// Records of a kind that a writer's table copy holds.
constexpr int kDxfTableRecords = 1024;

// Why the counts of `head` cannot be copied into `to`, or empty when they
// can: a negative count, more than kDxfTableRecords of a kind, or a kind
// with records whose array `to` lacks.
std::string DxfTableCountsRefused(const TABLE_HEAD& head, const _TABLE& to);

}  // namespace dxfport
