// Sparse uniform grid: 21 bits per cell coordinate packed into one key.
#include "platform/StaticGrid.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Files ids under the packed key of each cell their box touches. insert() and remove() both work
// out the cell range and the oversized test from the bounds passed in, which is why the two calls
// must agree on them. Cells emptied by remove() are erased, so the map's size stays the number of
// occupied cells that query() weighs against the range.
constexpr std::int64_t kCoordLimit = (std::int64_t{1} << 20) - 1; // cells beyond are clamped
constexpr std::uint64_t kCoordMask = (std::uint64_t{1} << 21) - 1;

std::int64_t cellCoord(float v, float inverseCell) {
    // floor(t) clamped to the limits; the floor done by truncation, which without SSE4.1 costs
    // a fraction of std::floor (every dynamic collider asks at every step).
    double t = static_cast<double>(v) * static_cast<double>(inverseCell);
    if (!(t >= static_cast<double>(-kCoordLimit + 1))) return -kCoordLimit; // also NaN
    if (t >= static_cast<double>(kCoordLimit + 1)) return kCoordLimit;
    auto c = static_cast<std::int64_t>(t); // toward zero
    // Truncation rounds negatives up: -2.5 becomes -2 and needs one less to reach -3, while an
    // exact -2.0 stays.
    return static_cast<double>(c) > t ? c - 1 : c;
}
} // namespace

StaticGrid::StaticGrid(float cellSize) : inverseCell_(1.0f / cellSize) {}

std::uint64_t StaticGrid::key(std::int64_t x, std::int64_t y, std::int64_t z) {
    // The offset moves -1048575..1048575 to 0..2097150, which fits 21 bits, so a negative
    // coordinate can't spill into its neighbour's bits.
    auto bits = [](std::int64_t c) { return static_cast<std::uint64_t>(c + kCoordLimit) & kCoordMask; };
    return bits(x) << 42 | bits(y) << 21 | bits(z);
}

std::uint64_t StaticGrid::CellRange::count() const {
    std::uint64_t n = 1;
    // Both ends are inclusive, so a box inside one cell counts 1. Even the full clamped range,
    // 2097151 cubed, fits 64 bits.
    for (int i = 0; i < 3; ++i) n *= static_cast<std::uint64_t>(hi[i] - lo[i] + 1);
    return n;
}

bool StaticGrid::CellRange::contains(std::uint64_t k) const {
    std::int64_t c[3] = {static_cast<std::int64_t>((k >> 42) & kCoordMask) - kCoordLimit,
                         static_cast<std::int64_t>((k >> 21) & kCoordMask) - kCoordLimit,
                         static_cast<std::int64_t>(k & kCoordMask) - kCoordLimit};
    for (int i = 0; i < 3; ++i)
        if (c[i] < lo[i] || c[i] > hi[i]) return false;
    return true;
}

StaticGrid::CellRange StaticGrid::range(const Aabb& b) const {
    CellRange r;
    for (int i = 0; i < 3; ++i) {
        r.lo[i] = cellCoord(b.min[i], inverseCell_);
        // Keeps hi from falling below lo for inverted bounds, so count() is at least 1.
        r.hi[i] = std::max(r.lo[i], cellCoord(b.max[i], inverseCell_));
    }
    return r;
}

template <class F>
void StaticGrid::forEachCell(const CellRange& r, F&& f) {
    for (std::int64_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (std::int64_t y = r.lo[1]; y <= r.hi[1]; ++y)
            for (std::int64_t z = r.lo[2]; z <= r.hi[2]; ++z) f(key(x, y, z));
}

void StaticGrid::insert(std::uint32_t id, const Aabb& bounds) {
    CellRange r = range(bounds);
    // A box of 4 x 4 x 4 cells is 64 and still goes in the grid; 5 x 4 x 4 is 80 and goes to the
    // oversized list.
    if (r.count() > kMaxCellsPerEntry) {
        oversized_.push_back(id);
        return;
    }
    forEachCell(r, [&](std::uint64_t k) { cells_[k].push_back(id); });
}

void StaticGrid::remove(std::uint32_t id, const Aabb& bounds) {
    auto drop = [id](std::vector<std::uint32_t>& ids) {
        // Removes one occurrence by moving the last id into its place, so order within a list
        // isn't kept.
        auto it = std::find(ids.begin(), ids.end(), id);
        if (it == ids.end()) return;
        *it = ids.back();
        ids.pop_back();
    };
    CellRange r = range(bounds);
    if (r.count() > kMaxCellsPerEntry) {
        drop(oversized_);
        return;
    }
    forEachCell(r, [&](std::uint64_t k) {
        auto it = cells_.find(k);
        if (it == cells_.end()) return;
        drop(it->second);
        if (it->second.empty()) cells_.erase(it);
    });
}

void StaticGrid::clear() {
    cells_.clear();
    oversized_.clear();
}

} // namespace eng
