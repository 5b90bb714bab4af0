// What the readers of both forms take from a file's header: the FILE_NAME
// entity's author, organisation, file version and originating system.
#pragma once

#include <string>

#include "sxfcommon/sxf_model.h"
#include "sxfcommon/sxf_tokens.h"

namespace sxfcommon {

// The fields of the file's FILE_NAME entry into the drawing; a field that
// is neither a string nor a list starting with one stays empty. The file
// version is what follows the last "$$" of its field.
inline void ReadHeaderFields(const Document& doc, Drawing* out) {
    for (const Entity& e : doc.header) {
        if (e.name != "FILE_NAME") continue;
        auto text = [&](size_t i) -> std::string {
            if (i >= e.args.size()) return {};
            const Arg& a = e.args[i];
            if (a.kind == Arg::Kind::String) return std::string(a.text);
            if (a.kind == Arg::Kind::List && !a.items.empty() &&
                a.items[0].kind == Arg::Kind::String)
                return std::string(a.items[0].text);
            return {};
        };
        out->author = text(2);
        out->organisation = text(3);
        const std::string version = text(4);
        const size_t mark = version.rfind("$$");
        out->fileVersion = mark == std::string::npos ? std::string() : version.substr(mark + 2);
        out->originatingSystem = text(5);
        return;
    }
}

}  // namespace sxfcommon
