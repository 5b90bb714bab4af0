// The per-group values of the display rates and of every window record, up
// to a number of groups, kept across a growth of the group storage: the
// per-group arrays are made anew without their contents when they grow, so
// whoever appends a group takes these first and gives them back after.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "zeminfo/zeminfo.h"

class KeptGroupValues {
public:
    explicit KeptGroupValues(int groups) : groups_(groups) {
        Take(CZemInfo::xRate, &x_rate_);
        Take(CZemInfo::yRate, &y_rate_);
        for (const BMDI_WND& record : CZemInfo::b_mdi.wnd) {
            records_.emplace_back();
            Window& w = records_.back();
            Take(record.group_flags, &w.flags);
            Take(record.origin, &w.origin);
            Take(record.angle, &w.angle);
            Take(record.x_rate, &w.x_rate);
            Take(record.y_rate, &w.y_rate);
            Take(record.scale_x, &w.scale_x);
            Take(record.scale_y, &w.scale_y);
        }
    }

    // The kept values written back into the arrays as they are now.
    void Restore() const {
        Give(x_rate_, CZemInfo::xRate);
        Give(y_rate_, CZemInfo::yRate);
        for (size_t r = 0; r < records_.size(); ++r) {
            BMDI_WND& record = CZemInfo::b_mdi.wnd[r];
            const Window& w = records_[r];
            Give(w.flags, record.group_flags);
            Give(w.origin, record.origin);
            Give(w.angle, record.angle);
            Give(w.x_rate, record.x_rate);
            Give(w.y_rate, record.y_rate);
            Give(w.scale_x, record.scale_x);
            Give(w.scale_y, record.scale_y);
        }
    }

private:
    template <typename T>
    void Take(const T* from, std::vector<T>* to) const {
        if (from != nullptr && groups_ > 0) to->assign(from, from + groups_);
    }
    template <typename T>
    static void Give(const std::vector<T>& from, T* to) {
        if (to != nullptr && !from.empty()) std::memcpy(to, from.data(), from.size() * sizeof(T));
    }
    struct Window {
        std::vector<uint8_t> flags;
        std::vector<DPT> origin;
        std::vector<double> angle, x_rate, y_rate, scale_x, scale_y;
    };
    int groups_;
    std::vector<double> x_rate_, y_rate_;
    std::vector<Window> records_;
};
