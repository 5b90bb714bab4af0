/*
 * Stores a contour line as a head followed directly by its vertices, and reads it back with every
 * field checked before the caller sees it. Write and Read rely on the same structure layouts, and
 * the head's count must agree with the file's length.
 */
#include "civil/contour_work_file.h"

#include <cmath>
#include <cstring>

#include "civil/work_files.h"

namespace contour_work {

std::string Path() { return civil_work::PrivateFile("contour"); }

void Remove(const std::string& path) { civil_work::Remove(path); }

bool Write(const std::string& path, const ContourForm& form) {
    // The count is taken from the vertices, so a stale one in the caller's head never reaches the
    // file.
    CONTOUR_HEAD head = form.head;
    head.vertex_count = static_cast<int32_t>(form.vertices.size());
    civil_work::Writer out;
    out.Put(head);
    if (!form.vertices.empty()) out.Put(form.vertices.data(), form.vertices.size() * sizeof(CONTOUR_VERTEX));
    return civil_work::Save(path, out.Bytes());
}

ReadFault Read(const std::string& path, ContourForm* form) {
    std::string bytes;
    if (!civil_work::ReadAll(path, &bytes)) return ReadFault::kUnreadable;
    civil_work::Reader in(bytes);
    // Filled locally, so that on any fault the caller's form stays as it was.
    ContourForm read;
    if (!in.Get(&read.head)) return ReadFault::kShortHead;
    // Without a zero inside the field, later use of the name as a C string would run past the
    // array.
    if (std::memchr(read.head.name, 0, sizeof read.head.name) == nullptr) return ReadFault::kNoNameEnd;
    if (!std::isfinite(read.head.elevation)) return ReadFault::kBadElevation;
    const int32_t n = read.head.vertex_count;
    // The sign is tested before the cast, and the exact length before resize, so a wrong count
    // cannot demand a huge allocation. A count of 3 needs exactly three vertices left; one byte
    // more or less is refused.
    if (n < 0 || in.Left() != static_cast<size_t>(n) * sizeof(CONTOUR_VERTEX)) return ReadFault::kBadCount;
    read.vertices.resize(static_cast<size_t>(n));
    for (CONTOUR_VERTEX& v : read.vertices) {
        in.Get(&v);
        if (v.kind > kContourSplineMiddle || !std::isfinite(v.point.x) || !std::isfinite(v.point.y)) {
            return ReadFault::kBadVertex;
        }
    }
    *form = std::move(read);
    return ReadFault::kNone;
}

const char* FaultText(ReadFault fault) {
    switch (fault) {
        case ReadFault::kNone: return "";
        case ReadFault::kUnreadable: return "ファイルを読めません。";
        case ReadFault::kShortHead: return "ファイルが短すぎます。";
        case ReadFault::kNoNameEnd: return "名前が終わっていません。";
        case ReadFault::kBadCount: return "点の数がファイルの長さと合いません。";
        case ReadFault::kBadVertex: return "点の属性か座標が正しくありません。";
        case ReadFault::kBadElevation: return "標高が数ではありません。";
    }
    return "";
}

}  // namespace contour_work
