#include "render/ShadowBlobs.hpp"

#include <algorithm>

namespace render {

namespace {

// The smallest circle round both.
ShadowBlob enclose(const ShadowBlob& a, const ShadowBlob& b) {
    float d = glm::distance(a.centre, b.centre);
    if (d + b.radius <= a.radius) return a;
    if (d + a.radius <= b.radius) return b;
    float radius = (d + a.radius + b.radius) * 0.5f;
    return {a.centre + (b.centre - a.centre) * ((radius - a.radius) / d), radius};
}

// Mostly within: the smaller reaches at most half the larger's radius past its rim.
bool mostlyWithin(const ShadowBlob& a, const ShadowBlob& b) {
    float d = glm::distance(a.centre, b.centre);
    return d + std::min(a.radius, b.radius) <= 1.5f * std::max(a.radius, b.radius);
}

// Joins b into `into` where they are parts of one thing.
bool join(ShadowBlob& into, const ShadowBlob& b) {
    if (!mostlyWithin(into, b)) return false;
    ShadowBlob joined = enclose(into, b);
    if (joined.radius > kShadowThingRadius) return false;
    into = joined;
    return true;
}

} // namespace

void addShadowBlob(std::vector<ShadowBlob>& blobs, ShadowBlob blob) {
    std::size_t from = blobs.size() > kShadowJoinLookBack ? blobs.size() - kShadowJoinLookBack : 0;
    for (std::size_t i = blobs.size(); i-- > from;) {
        if (!join(blobs[i], blob)) continue;
        // Grown, it may now take in a recent part it had left out (a gate's first post).
        for (std::size_t j = blobs.size(); j-- > from;) {
            if (j == i || !join(blobs[i], blobs[j])) continue;
            blobs.erase(blobs.begin() + static_cast<std::ptrdiff_t>(j));
            if (j < i) --i;
        }
        return;
    }
    blobs.push_back(blob);
}

} // namespace render
