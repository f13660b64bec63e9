/*
 * Builds a rounded ring around a rectangle out of flat quads. Outline lists corner centres with
 * outward directions, and AddBand pushes each point out by two distances, transforms both to world
 * space and joins neighbouring points with a quad.
 */
#include "platform/ui/FocusRing.h"

#include "platform/math/Vector3.h"
#include "platform/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace tarnwick::engine {
namespace {

// Steps along each quarter circle of a corner.
constexpr int CORNER_STEPS = 8;

// A point of the ring's path: a corner's centre and the outward direction from it.
struct PathPoint {
    Vector2 centre;
    Vector2 direction;
};

// The rounded outline's points anticlockwise from the bottom-left corner, before the offset.
std::vector<PathPoint> Outline(const Rect& rect, float radius) {
    const std::array<Vector2, 4> centres{
        Vector2{rect.x + radius, rect.y + radius},
        Vector2{rect.x + rect.width - radius, rect.y + radius},
        Vector2{rect.x + rect.width - radius, rect.y + rect.height - radius},
        Vector2{rect.x + radius, rect.y + rect.height - radius}};
    std::vector<PathPoint> points;
    points.reserve(4 * (CORNER_STEPS + 1));
    for (std::size_t corner = 0; corner < centres.size(); ++corner) {
        // Corner 0 sweeps from pointing left to pointing down, and each next corner starts where
        // the one before stopped. That shared direction keeps the straight sides parallel to the
        // rectangle.
        const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        for (int step = 0; step <= CORNER_STEPS; ++step) {
            const float angle = start + std::numbers::pi_v<float> * 0.5f *
                                            static_cast<float>(step) /
                                            static_cast<float>(CORNER_STEPS);
            points.push_back({centres[corner], {std::cos(angle), std::sin(angle)}});
        }
    }
    return points;
}

}  // namespace

void FocusRing::AddBand(DrawList& list, float inner, float outer, Color color) const {
    // Kept at zero or above because std::clamp needs its upper bound not to be below its lower
    // one.
    const float halfShorter = std::max(0.0f, std::min(rect_.width, rect_.height) * 0.5f);
    // The gap is taken off here and added back in place(). With a gap of 4 the radius is 24 and
    // the inner edge curves at 28; a rectangle 30 units high limits the radius to 15, giving 19.
    const float radius = std::clamp(CORNER_RADIUS - gap_, 0.0f, halfShorter);
    const std::vector<PathPoint> path = Outline(rect_, radius);
    const auto place = [&](const PathPoint& point, float offset) {
        const float distance = radius + gap_ + offset;
        const Vector3 world =
            localToWorld_.MultiplyPoint({point.centre.x + point.direction.x * distance,
                                         point.centre.y + point.direction.y * distance, 0.0f});
        return Vector2{world.x, world.y};
    };
    const std::array<Vector2, 4> noUv{};
    for (std::size_t index = 0; index < path.size(); ++index) {
        const PathPoint& from = path[index];
        // The wrap joins the last point to the first and so closes the ring. Quads between two
        // corners form the straight sides.
        const PathPoint& to = path[(index + 1) % path.size()];
        list.AddQuad(nullptr,
                     {place(from, inner), place(from, outer), place(to, outer), place(to, inner)},
                     noUv, color);
    }
}

}  // namespace tarnwick::engine
