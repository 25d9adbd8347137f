/*
 * Finds the first touch of a moving circle by growing the shape by the circle's radius and tracing
 * the centre as a point. Against moves the sweep into the shape's frame and settles an overlap at
 * the start. Otherwise the grown faces and corner discs compete for the earliest time in one
 * Candidate, which Finish turns into a world-space hit. Shapes other than circles and polygons
 * give no hit.
 */
#include "engine/physics/CircleSweep.h"

#include <cmath>
#include <limits>

namespace Engine::CircleSweep {
namespace {

// An infinite t means nothing was hit yet, so the first real time beats it and Finish can tell a
// miss.
struct Candidate {
    float t = std::numeric_limits<float>::infinity();
    b2Vec2 normal;
};

// First time the moving point enters the disc of the given radius around centre.
void AgainstDisc(b2Vec2 origin, b2Vec2 direction, b2Vec2 centre, float radius, float distance, Candidate& best) {
    const b2Vec2 m = origin - centre;
    const float b = b2Dot(m, direction);
    const float c = b2Dot(m, m) - radius * radius;
    if (b > 0) return; // moving away
    // With a unit direction the entry time solves t * t + 2 * b * t + c = 0, and the smaller root
    // is the way in. A centre 5 ahead with radius 1 gives b = -5, c = 24, discriminant 1 and t =
    // 4.
    const float discriminant = b * b - c;
    if (discriminant < 0) return;
    const float t = -b - std::sqrt(discriminant);
    if (t < 0 || t > distance || t >= best.t) return;
    b2Vec2 normal = origin + t * direction - centre;
    normal.Normalize();
    best = {t, normal};
}

// Distance from the point to the convex polygon; 0 inside. Gives the outward normal too.
float PolygonDistance(const b2PolygonShape& polygon, b2Vec2 p, b2Vec2& normal) {
    float separation = -std::numeric_limits<float>::infinity();
    int face = 0;
    for (int i = 0; i < polygon.m_count; ++i) {
        const float s = b2Dot(polygon.m_normals[i], p - polygon.m_vertices[i]);
        if (s > separation) separation = s, face = i;
    }
    // Inside, the normal is that of the face nearest to the point. Outside, the edge loop replaces
    // it, since past a corner the nearest point is a vertex and no face normal fits.
    normal = polygon.m_normals[face];
    if (separation <= 0) return 0;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < polygon.m_count; ++i) {
        const b2Vec2 v1 = polygon.m_vertices[i];
        const b2Vec2 v2 = polygon.m_vertices[(i + 1) % polygon.m_count];
        const b2Vec2 edge = v2 - v1;
        const float s = b2Clamp(b2Dot(p - v1, edge) / b2Dot(edge, edge), 0.0f, 1.0f);
        const b2Vec2 closest = v1 + s * edge;
        const float d = b2Distance(p, closest);
        if (d < best) {
            best = d;
            normal = p - closest;
            normal.Normalize();
        }
    }
    return best;
}

std::optional<Hit> Finish(const Candidate& found, const b2Transform& xf, b2Vec2 origin, b2Vec2 direction,
                          float radius) {
    if (!std::isfinite(found.t)) return std::nullopt;
    Hit hit;
    hit.distance = found.t;
    const b2Vec2 centroid = origin + found.t * direction;
    hit.centroid = b2Mul(xf, centroid);
    hit.normal = b2Mul(xf.q, found.normal);
    // After a real sweep the centre is the circle's radius plus the shape's own radius away, so
    // stepping back by the circle's radius lands on the outer surface.
    hit.point = b2Mul(xf, centroid - radius * found.normal);
    return hit;
}

} // namespace

std::optional<Hit> Against(const b2Shape& shape, const b2Transform& transform, b2Vec2 worldOrigin, float radius,
                           b2Vec2 worldDirection, float distance) {
    // Solve in the shape's own frame.
    const b2Vec2 origin = b2MulT(transform, worldOrigin);
    const b2Vec2 direction = b2MulT(transform.q, worldDirection);
    Candidate best;
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const float reach = radius + circle.m_radius;
        const b2Vec2 away = origin - circle.m_p;
        if (away.LengthSquared() <= reach * reach) {
            // Coinciding centres give no direction to normalize, so the normal then points back
            // against the motion.
            b2Vec2 normal = away.Length() > b2_epsilon ? away : -direction;
            normal.Normalize();
            best = {0, normal};
        } else {
            AgainstDisc(origin, direction, circle.m_p, reach, distance, best);
        }
        return Finish(best, transform, origin, direction, radius);
    }
    if (shape.GetType() != b2Shape::e_polygon) return std::nullopt;
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    const float reach = radius + polygon.m_radius;
    b2Vec2 normal;
    if (PolygonDistance(polygon, origin, normal) <= reach) {
        best = {0, normal};
        return Finish(best, transform, origin, direction, radius);
    }
    for (int i = 0; i < polygon.m_count; ++i) {
        const b2Vec2 n = polygon.m_normals[i];
        const float approach = b2Dot(n, direction);
        // Only a face the motion runs against can be entered, which also keeps the division away
        // from zero. Starting 5 in front of a face, head on with reach 1, t = (1 - 5) / -1 = 4.
        if (approach < 0) {
            // The face pushed out by the reach, entered from outside.
            const float t = (reach - b2Dot(n, origin - polygon.m_vertices[i])) / approach;
            if (t >= 0 && t <= distance && t < best.t) {
                const b2Vec2 v1 = polygon.m_vertices[i];
                const b2Vec2 edge = polygon.m_vertices[(i + 1) % polygon.m_count] - v1;
                // The pushed-out face counts only between its two ends; beyond them the rounded
                // corner, tested below as a disc, is the true border.
                const float s = b2Dot(origin + t * direction - v1, edge) / b2Dot(edge, edge);
                if (s >= 0 && s <= 1) best = {t, n};
            }
        }
        AgainstDisc(origin, direction, polygon.m_vertices[i], reach, distance, best);
    }
    return Finish(best, transform, origin, direction, radius);
}

} // namespace Engine::CircleSweep
