/*
 * Walks the points once, giving each segment its own four vertices and, before each segment after
 * the first drawn one, a fan that closes the wedge left by the turn. The first and last drawn
 * directions are remembered, since the closing joint of a loop or the caps of an open line need
 * them afterwards. Quads overlap on the inner side of a turn.
 */
#include "engine/render/LineMesh.h"

#include <numbers>

namespace Engine {
namespace {

// Shorter segments have no dependable direction, and dividing by their length could give
// infinities.
constexpr float MinimumSegment = 1e-6f;

Vector2 LeftNormal(Vector2 direction) { return {-direction.y, direction.x}; }

Vector2 Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// A fan around the point from offset `from` turning by `angle` in `steps` triangles.
void Fan(MeshBuffer& mesh, const LinePoint& p, Vector2 from, float angle, int steps) {
    const Color color = p.color;
    // Adds steps + 2 vertices, all with the point's u and the middle v of 0.5.
    const int centre = mesh.Add(p.position, color, {p.u, 0.5f});
    int previous = mesh.Add(p.position + from, color, {p.u, 0.5f});
    for (int i = 1; i <= steps; ++i) {
        const Vector2 offset = Rotate(from, angle * static_cast<float>(i) / static_cast<float>(steps));
        const int next = mesh.Add(p.position + offset, color, {p.u, 0.5f});
        mesh.Triangle(centre, previous, next);
        previous = next;
    }
}

} // namespace

void BuildLineMesh(std::span<const LinePoint> points, const LineShape& shape, MeshBuffer& mesh) {
    const std::size_t n = points.size();
    if (n < 2) return;
    // Three points give 3 segments when looped and 2 when open. Two points stay an open line even
    // with loop set, and so still get caps.
    const std::size_t segments = shape.loop && n > 2 ? n : n - 1;
    const bool loop = segments == n;
    // Each segment's unit direction; a zero-length one takes its predecessor's.
    auto directionOf = [&](std::size_t i) {
        return points[(i + 1) % n].position - points[i].position;
    };
    Vector2 firstDirection{};
    bool any = false;
    Vector2 lastDirection{};
    for (std::size_t i = 0; i < segments; ++i) {
        Vector2 d = directionOf(i);
        float length = d.Magnitude();
        // lastDirection is left alone here, so repeated points do not hide the turn between the
        // drawn segments around them.
        if (length < MinimumSegment) continue;
        d = d / length;
        const LinePoint& a = points[i];
        const LinePoint& b = points[(i + 1) % n];
        const Vector2 normal = LeftNormal(d);
        if (any) {
            // Joint with the previous drawn segment, on the outer side of the turn.
            const float turn = std::atan2(Cross(lastDirection, d), Vector2::Dot(lastDirection, d));
            if (std::fabs(turn) > 1e-4f) {
                const Vector2 outer = turn > 0 ? -LeftNormal(lastDirection) : LeftNormal(lastDirection);
                Fan(mesh, a, outer * (a.width / 2), turn, shape.cornerVertices + 1);
            }
        } else {
            firstDirection = d;
        }
        const Color ca = a.color;
        const Color cb = b.color;
        const int a0 = mesh.Add(a.position + normal * (a.width / 2), ca, {a.u, 0});
        const int a1 = mesh.Add(a.position - normal * (a.width / 2), ca, {a.u, 1});
        const int b0 = mesh.Add(b.position + normal * (b.width / 2), cb, {b.u, 0});
        const int b1 = mesh.Add(b.position - normal * (b.width / 2), cb, {b.u, 1});
        mesh.Triangle(a0, a1, b0);
        mesh.Triangle(b0, a1, b1);
        lastDirection = d;
        any = true;
    }
    if (!any) return;
    if (loop) {
        // The first segment had no predecessor in the walk, so its joint with the last one is made
        // here.
        const float turn = std::atan2(Cross(lastDirection, firstDirection), Vector2::Dot(lastDirection, firstDirection));
        if (std::fabs(turn) > 1e-4f) {
            const LinePoint& p = points[0];
            const Vector2 outer = turn > 0 ? -LeftNormal(lastDirection) : LeftNormal(lastDirection);
            Fan(mesh, p, outer * (p.width / 2), turn, shape.cornerVertices + 1);
        }
        return;
    }
    if (shape.capVertices <= 0) return;
    const float half = std::numbers::pi_v<float>;
    const LinePoint& start = points.front();
    const LinePoint& end = points.back();
    // Turning the left normal by half a circle passes through the backward direction, so the cap
    // bulges away from the line. The end cap starts from the right normal to bulge forward.
    Fan(mesh, start, LeftNormal(firstDirection) * (start.width / 2), half, shape.capVertices + 1);
    Fan(mesh, end, -LeftNormal(lastDirection) * (end.width / 2), half, shape.capVertices + 1);
}

} // namespace Engine
