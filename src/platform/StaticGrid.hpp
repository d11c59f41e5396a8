// Broad phase for colliders that do not move: a sparse uniform grid of cells keyed by their
// integer coordinates. Each entry sits in every cell its bounds touch; entries that would
// cover too many cells go to one short list that every query scans. A query costs the cells
// it covers, so far-away entries cost nothing.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ColliderShape.hpp"

namespace eng {

class StaticGrid {
public:
    explicit StaticGrid(float cellSize);

    // Adds id with these bounds; remove() must be given the same bounds.
    void insert(std::uint32_t id, const Aabb& bounds);
    void remove(std::uint32_t id, const Aabb& bounds);
    void clear();

    // Calls visit(id) for every entry whose cells meet the bounds; an id may come more than
    // once (callers deduplicate) and may not overlap the bounds itself.
    template <class F>
    void query(const Aabb& bounds, F&& visit) const {
        for (std::uint32_t id : oversized_) visit(id);
        CellRange r = range(bounds);
        if (r.count() > cells_.size()) {
            // Fewer occupied cells than covered ones: walk the occupied ones instead.
            for (const auto& [key, ids] : cells_)
                if (r.contains(key))
                    for (std::uint32_t id : ids) visit(id);
            return;
        }
        for (std::int64_t x = r.lo[0]; x <= r.hi[0]; ++x)
            for (std::int64_t y = r.lo[1]; y <= r.hi[1]; ++y)
                for (std::int64_t z = r.lo[2]; z <= r.hi[2]; ++z) {
                    auto it = cells_.find(key(x, y, z));
                    if (it == cells_.end()) continue;
                    for (std::uint32_t id : it->second) visit(id);
                }
    }

    std::size_t occupiedCells() const { return cells_.size(); }

private:
    // Cells an entry may cover before it counts as oversized.
    static constexpr std::uint64_t kMaxCellsPerEntry = 64;

    struct CellRange {
        std::int64_t lo[3];
        std::int64_t hi[3];
        std::uint64_t count() const;
        bool contains(std::uint64_t key) const;
    };

    CellRange range(const Aabb& bounds) const;
    static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z);
    template <class F>
    void forEachCell(const CellRange& r, F&& f);

    float inverseCell_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> oversized_;
};

} // namespace eng
