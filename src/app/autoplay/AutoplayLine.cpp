#include "app/autoplay/AutoplayLine.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

struct Span {
    float lo, hi;
};

// Stretches of the centre line within reach that keep clear of every box of a row.
std::vector<Span> freeLanes(const std::vector<TrackBox>& row, const LineLimits& l) {
    std::vector<Span> free{{l.lo, l.hi}};
    float inflate = l.halfWidth + l.margin;
    for (const TrackBox& b : row) {
        float a = b.x0 - inflate, c = b.x1 + inflate;
        std::vector<Span> next;
        for (Span s : free) {
            if (c <= s.lo || a >= s.hi) {
                next.push_back(s);
                continue;
            }
            if (a > s.lo) next.push_back({s.lo, a});
            if (c < s.hi) next.push_back({c, s.hi});
        }
        free = std::move(next);
    }
    std::erase_if(free, [](Span s) { return s.hi - s.lo < 1e-4f; });
    return free;
}

bool overlapsInDistance(const TrackBox& b, float d0, float d1) { return b.d1 >= d0 && b.d0 <= d1; }

void sortHolds(std::vector<Hold>& holds) {
    std::sort(holds.begin(), holds.end(), [](const Hold& a, const Hold& b) { return a.d0 < b.d0; });
}

// Overlapping holds must agree, and the straight stretches between them must be steerable.
bool reachable(const std::vector<Hold>& holds, const LineLimits& l) {
    for (std::size_t i = 1; i < holds.size(); ++i) {
        const Hold& a = holds[i - 1];
        const Hold& b = holds[i];
        float dx = std::fabs(b.x - a.x);
        if (dx < 1e-4f) continue;
        if (b.d0 < a.d1 || dx > (b.d0 - a.d1) * l.maxSlope) return false;
    }
    return true;
}

} // namespace

std::vector<Hold> planLine(const std::vector<TrackBox>& boxes, const LineLimits& l) {
    std::vector<Hold> gates;
    for (const TrackBox& b : boxes)
        if (b.kind == TrackBox::wanted) {
            float d = (b.d0 + b.d1) * 0.5f;
            gates.push_back({d - l.hold, d + l.hold, std::clamp((b.x0 + b.x1) * 0.5f, l.lo, l.hi)});
        }
    sortHolds(gates);

    // What to keep clear of: saws, walls, and gates of other looks that stand in no row of a
    // wanted gate (those beside a wanted gate are passed by holding the wanted one).
    std::vector<TrackBox> avoid;
    for (const TrackBox& b : boxes) {
        if (b.kind != TrackBox::avoid) continue;
        bool besideWanted = false;
        for (const TrackBox& w : boxes) besideWanted |= w.kind == TrackBox::wanted && overlapsInDistance(b, w.d0, w.d1);
        if (!besideWanted) avoid.push_back(b);
    }
    std::sort(avoid.begin(), avoid.end(), [](const TrackBox& a, const TrackBox& b) { return a.d0 < b.d0; });

    std::vector<Hold> holds = gates;
    constexpr float kSameRow = 0.5f; // boxes this close along the track are one row
    for (std::size_t i = 0; i < avoid.size();) {
        std::vector<TrackBox> row{avoid[i]};
        float rowEnd = avoid[i].d1;
        for (++i; i < avoid.size() && avoid[i].d0 <= rowEnd + kSameRow; ++i) {
            row.push_back(avoid[i]);
            rowEnd = std::max(rowEnd, avoid[i].d1);
        }
        float rowStart = row.front().d0, mid = (rowStart + rowEnd) * 0.5f;
        // The lane nearest the gate before and the gate after, so the line bends least.
        float before = 0.0f, after = std::numeric_limits<float>::quiet_NaN();
        for (const Hold& g : gates) {
            if (g.d1 <= mid) before = g.x;
            if (g.d0 >= mid && std::isnan(after)) after = g.x;
        }
        if (std::isnan(after)) after = before;
        float x = before; // no lane at all: keep the line and take the hit
        float best = std::numeric_limits<float>::infinity();
        for (Span s : freeLanes(row, l))
            for (float want : {before, after, (before + after) * 0.5f}) {
                float c = std::clamp(want, s.lo, s.hi);
                float cost = std::fabs(c - before) + std::fabs(c - after);
                if (cost < best - 1e-6f) {
                    best = cost;
                    x = c;
                }
            }
        holds.push_back({rowStart - l.halfDepth - l.hold, rowEnd + l.halfDepth + l.hold * 0.5f, x});
    }
    sortHolds(holds);

    // Hearts in a line along the track are one detour; it is taken only if the line still
    // clears everything and the finger can keep up.
    std::vector<TrackBox> hearts;
    for (const TrackBox& b : boxes)
        if (b.kind == TrackBox::bonus) hearts.push_back(b);
    std::sort(hearts.begin(), hearts.end(), [](const TrackBox& a, const TrackBox& b) { return a.d0 < b.d0; });
    constexpr float kSameLine = 0.3f, kNextHeart = 2.5f;
    for (std::size_t i = 0; i < hearts.size();) {
        float x = (hearts[i].x0 + hearts[i].x1) * 0.5f;
        Hold detour{hearts[i].d0 - l.halfDepth, hearts[i].d1 + l.halfDepth, std::clamp(x, l.lo, l.hi)};
        for (++i; i < hearts.size() && hearts[i].d0 <= detour.d1 + kNextHeart &&
             std::fabs((hearts[i].x0 + hearts[i].x1) * 0.5f - x) < kSameLine;
             ++i)
            detour.d1 = hearts[i].d1 + l.halfDepth;
        std::vector<Hold> trial = holds;
        trial.push_back(detour);
        sortHolds(trial);
        if (reachable(trial, l) && !lineFails(trial, boxes, l)) holds = std::move(trial);
    }
    return holds;
}

bool lineFails(const std::vector<Hold>& holds, const std::vector<TrackBox>& boxes, const LineLimits& l) {
    if (holds.empty()) return false;
    constexpr float kSample = 0.05f, kSlack = 0.05f; // what the finger may stray
    for (const TrackBox& b : boxes) {
        if (b.kind == TrackBox::bonus) continue;
        if (b.kind == TrackBox::wanted) {
            float x = lineAt(holds, (b.d0 + b.d1) * 0.5f);
            if (x - l.halfWidth < b.x0 || x + l.halfWidth > b.x1) return true;
            continue;
        }
        for (float d = b.d0 - l.halfDepth - kSlack; d <= b.d1 + l.halfDepth + kSlack; d += kSample) {
            float x = lineAt(holds, d);
            if (x + l.halfWidth + kSlack >= b.x0 && x - l.halfWidth - kSlack <= b.x1) return true;
        }
    }
    return false;
}

float lineAt(const std::vector<Hold>& holds, float d) {
    if (holds.empty()) return 0.0f;
    const Hold& first = holds.front();
    if (d < first.d0) {
        constexpr float kEaseIn = 4.0f; // from the middle to the first lane over this distance
        float f = std::clamp((d - (first.d0 - 2.0f * kEaseIn)) / kEaseIn, 0.0f, 1.0f);
        return first.x * f;
    }
    for (std::size_t i = 0; i < holds.size(); ++i) {
        const Hold& h = holds[i];
        if (d <= h.d1) return h.x;
        if (i + 1 < holds.size() && d < holds[i + 1].d0) {
            const Hold& n = holds[i + 1];
            float f = (d - h.d1) / (n.d0 - h.d1);
            return h.x + (n.x - h.x) * f;
        }
    }
    return holds.back().x;
}

} // namespace app
