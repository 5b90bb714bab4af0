// What the block and sheet writers' tests read back beyond the fixture's
// values: any field of the features of one kind, as the library hands the
// records out, from the composite figures and the sheet in file order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SxfPort/SxfPortBase.h"

namespace sxfwritetest {

template <class Port, class T>
std::vector<T> FeaturesNamed(const std::string& path, const std::string& feature,
                             const std::function<T(const void*)>& take) {
    const SxfEdition& e = Port::Edition();
    std::vector<T> found;
    char author[100] = {}, organisation[100] = {}, system[100] = {}, version[100] = {};
    if (e.open(path.c_str(), 0, 0.01, 0.01, 0.01, 2, 0, author, organisation, system, version) < 0) return found;
    for (int type : {2, 1}) {
        for (;;) {
            void* record = nullptr;
            int end = 1;
            if (e.read_assembly_name(type, &record, &end) < 0 || record == nullptr) break;
            e.delete_assembly(type, record);
            for (;;) {
                char name[kSxfStringBytes] = {};
                void* r = nullptr;
                int last = 1;
                if (e.read_next_feature(name, &r, &last) < 0 || r == nullptr) break;
                if (feature == name) found.push_back(take(r));
                e.delete_feature(name, r);
                if (last) break;
            }
            if (end) break;
        }
    }
    e.close();
    return found;
}

// The leader vertices and the text anchor of a label or balloon.
template <class Leader>
std::vector<double> LeaderPoints(const void* record) {
    const auto* s = static_cast<const Leader*>(record);
    std::vector<double> v;
    for (int32_t i = 0; i < s->vertex_number; ++i) v.insert(v.end(), {s->vertex_x[i], s->vertex_y[i]});
    v.insert(v.end(), {s->text.text_x, s->text.text_y});
    return v;
}

}  // namespace sxfwritetest
