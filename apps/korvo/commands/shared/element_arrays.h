// A display copy of an element record whose figures hang off it in arrays
// of their own: the record copied and each array copied into one the copy
// owns, which a conversion to window form may then overwrite without
// touching the drawing's records. Everything is released with the object.
// An array the record lacks stays missing in the copy.
#pragma once

#include <cstring>
#include <vector>

#include "records/annotation.h"
#include "records/civil.h"
#include "records/figures.h"
#include "records/outside_lists.h"

class ElementArrays {
public:
    // The record copied, with arrays of its own.
    template <typename T>
    T* Of(const T& record) {
        records_.emplace_back(sizeof(T), 0);
        std::memcpy(records_.back().data(), &record, sizeof(T));
        T* copy = reinterpret_cast<T*>(records_.back().data());
        Attach(copy);
        return copy;
    }

    // `count` elements of `from` in an array of the object's own; null for
    // none or no array.
    template <typename E>
    E* Copy(const E* from, long count) {
        if (from == nullptr || count <= 0) return nullptr;
        const size_t bytes = sizeof(E) * static_cast<size_t>(count);
        arrays_.emplace_back(bytes);
        std::memcpy(arrays_.back().data(), from, bytes);
        return reinterpret_cast<E*>(arrays_.back().data());
    }

    // The record's arrays replaced by copies of their own, in place.
    void Attach(SPLN* c) { c->points = Copy(c->points, c->count); }
    void Attach(POLY* c) { c->points = Copy(c->points, c->count); }
    void Attach(LABEL* c) { c->leader_points = Copy(c->leader_points, c->leader_count); }
    void Attach(BALLOON* c) { c->leader_points = Copy(c->leader_points, c->leader_count); }
    void Attach(HATCH* c) {
        c->boundary_lines = Copy(c->boundary_lines, c->boundary_line_count);
        c->boundary_circles = Copy(c->boundary_circles, c->boundary_circle_count);
        c->points = Copy(c->points, c->point_count);
        c->lines = Copy(c->lines, c->line_count);
        c->circles = Copy(c->circles, c->circle_count);
        c->ellipses = Copy(c->ellipses, c->ellipse_count);
    }
    void Attach(CONTOUR* c) { c->vertices = Copy(c->vertices, c->head.vertex_count); }
    void Attach(SURVEY* c) {
        c->points = Copy(c->points, c->head.point_count);
        c->figures = Copy(c->figures, c->head.point_count);
    }
    void Attach(SECTION* c) {
        c->rows = Copy(c->rows, c->head.row_count);
        c->lines = Copy(c->lines, c->line_count);
        c->texts = Copy(c->texts, c->text_count);
        c->table_lines = Copy(c->table_lines, c->table_line_count);
        c->table_texts = Copy(c->table_texts, c->table_text_count);
        for (PROFILE_BLOCK& block : c->blocks) {
            block.lines = Copy(block.lines, block.line_count);
            block.texts = Copy(block.texts, block.text_count);
        }
    }
    void Attach(RCBONE* c) {
        c->lines = Copy(c->lines, c->line_count);
        c->circles = Copy(c->circles, c->circle_count);
        c->items = Copy(c->items, c->item_count);
    }
    void Attach(CLOSOID* c) { c->points = Copy(c->points, c->head.point_count); }
    void Attach(ROAD* c) {
        c->stations = Copy(c->stations, c->head.station_count);
        c->arcs = Copy(c->arcs, c->arc_count);
        c->polylines = Copy(c->polylines, c->polyline_count);
        // Each polyline of the road with a vertex array of its own.
        POLY* polylines = c->polylines;
        for (long i = 0; polylines != nullptr && i < c->polyline_count; ++i) Attach(&polylines[i]);
    }
    // Records whose arrays are all inline.
    template <typename T>
    void Attach(T*) {}

private:
    std::vector<std::vector<unsigned char>> records_;
    std::vector<std::vector<unsigned char>> arrays_;
};
