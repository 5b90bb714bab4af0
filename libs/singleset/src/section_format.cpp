/*
 * Describes the file versions in a fixed table, one row each with record form, section place and
 * record sizes, and looks a row up by version.
 */
#include "section_format.h"

namespace section {

namespace {

// Record sizes: point, line, circle, ellipse, fifth kind, text.
const Layout kLayouts[] = {
    {ZemVersion::k20, Form::k20, Place::kFileStart, true, {36, 66, 58, 66, 77, 199}},
    {ZemVersion::k30, Form::k30, Place::kFileStart, false, {36, 66, 58, 74, 77, 200}},
    {ZemVersion::k35, Form::k35, Place::kFileStart, false, {37, 67, 59, 75, 78, 200}},
    {ZemVersion::k351, Form::k351, Place::kFileStart, false, {37, 67, 59, 75, 78, 201}},
    {ZemVersion::k352, Form::k351, Place::kFileStart, false, {37, 67, 59, 75, 78, 201}},
    {ZemVersion::k353, Form::k351, Place::kBehindHeader6, false, {37, 67, 59, 75, 78, 201}},
    {ZemVersion::k354, Form::k351, Place::kBehindHeader6, false, {37, 67, 59, 75, 78, 201}},
    {ZemVersion::k355, Form::k355, Place::kBehindHeader6, false, {37, 67, 59, 75, 78, 301}},
    {ZemVersion::k356, Form::k355, Place::kBehindHeader6, false, {37, 67, 59, 75, 78, 301}},
    {ZemVersion::k40, Form::k40, Place::kBehindHeader5, false, {46, 62, 54, 70, 0, 520}},
    {ZemVersion::k50, Form::k50, Place::kBehindHeader5, false, {47, 63, 55, 71, 0, 521}},
};

}  // namespace

// The row belongs to a static table, so it stays valid and must not be freed. 3.54 and 3.55 differ
// only in form and text size, 201 against 301 bytes.
const Layout* LayoutOf(ZemVersion version) {
    for (const Layout& layout : kLayouts)
        if (layout.version == version) return &layout;
    // A version without a row gives null, so the caller has to test the result before using it.
    return nullptr;
}

}  // namespace section
