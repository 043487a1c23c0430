/*
 * Finds the nearest surface point, outward normal and signed distance from a point to a box,
 * sphere, capsule or cylinder. One overload of ClosestSurface picks the helper for the shape's
 * kind and works in the shape's own frame. The other carries a world point into that frame, calls
 * the first, and carries point and normal back; the distance needs no change, since a rotation
 * keeps lengths. BoundsHalfSize works out world bounds from the same description.
 */
#include "engine/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

glm::vec3 Axis(int axis) {
    glm::vec3 a(0.0f);
    a[axis] = 1.0f;
    return a;
}

SurfacePoint Sphere(float radius, glm::vec3 p) {
    const float len = glm::length(p);
    // At the very centre every direction is equally near, so up is taken; dividing by the zero
    // length would give NaN.
    const glm::vec3 n = len > 1e-12f ? p / len : glm::vec3(0, 1, 0);
    return {n * radius, n, len - radius};
}

SurfacePoint Box(glm::vec3 h, glm::vec3 p) {
    const glm::vec3 q = glm::abs(p) - h;
    if (q.x > 0 || q.y > 0 || q.z > 0) {
        const glm::vec3 c = glm::clamp(p, -h, h);
        const glm::vec3 d = p - c;
        const float len = glm::length(d);
        return {c, d / len, len};
    }
    // Inside: leave through the nearest face.
    int axis = 0;
    // All of q is zero or negative here, and the largest is the nearest face. With h = (1, 2, 3)
    // and p = (0.5, 0, 0), q is (-0.5, -2, -3): X wins and the distance is -0.5.
    if (q.y > q[axis]) axis = 1;
    if (q.z > q[axis]) axis = 2;
    const float sign = p[axis] < 0 ? -1.0f : 1.0f;
    glm::vec3 c = p;
    c[axis] = sign * h[axis];
    glm::vec3 n(0.0f);
    n[axis] = sign;
    return {c, n, q[axis]};
}

SurfacePoint Capsule(float radius, float halfHeight, int axis, glm::vec3 p) {
    // halfHeight reaches the tip, so the inner segment is shorter by the radius: 1 and 0.5 leave
    // 0.5 each way. A capsule no taller than its radius becomes a sphere.
    const float segment = std::max(0.0f, halfHeight - radius);
    const glm::vec3 a = Axis(axis);
    const glm::vec3 c = a * std::clamp(p[axis], -segment, segment);
    SurfacePoint s = Sphere(radius, p - c);
    s.point += c;
    return s;
}

SurfacePoint Cylinder(float radius, float halfHeight, int axis, glm::vec3 p) {
    glm::vec3 radial = p;
    radial[axis] = 0.0f;
    const float rho = glm::length(radial);
    const glm::vec3 out = rho > 1e-12f ? radial / rho : Axis((axis + 1) % 3);
    const float t = p[axis];
    const float dr = rho - radius;
    const float dt = std::abs(t) - halfHeight;
    const glm::vec3 a = Axis(axis);
    const float capSign = t < 0 ? -1.0f : 1.0f;
    if (dr <= 0 && dt <= 0) {
        // Inside, the depth nearer zero wins: the side wall or the nearer cap.
        if (dr > dt) return {out * radius + a * t, out, dr};
        return {radial + a * (capSign * halfHeight), a * capSign, dt};
    }
    const glm::vec3 c = out * std::min(rho, radius) + a * std::clamp(t, -halfHeight, halfHeight);
    const glm::vec3 d = p - c;
    const float len = glm::length(d);
    return {c, d / len, len};
}

}  // namespace

SurfacePoint ClosestSurface(const ShapeDesc& shape, glm::vec3 p) {
    switch (shape.kind) {
        case ShapeKind::Box: return Box(shape.halfExtents, p);
        case ShapeKind::Sphere: return Sphere(shape.radius, p);
        case ShapeKind::Capsule: return Capsule(shape.radius, shape.halfHeight, shape.axis, p);
        case ShapeKind::Cylinder: return Cylinder(shape.radius, shape.halfHeight, shape.axis, p);
    }
    return {};
}

SurfacePoint ClosestSurface(const WorldShape& shape, glm::vec3 worldPoint) {
    const glm::vec3 local = glm::inverse(shape.rotation) * (worldPoint - shape.center);
    SurfacePoint s = ClosestSurface(shape.desc, local);
    s.point = shape.center + shape.rotation * s.point;
    s.normal = shape.rotation * s.normal;
    return s;
}

glm::vec3 BoundsHalfSize(const WorldShape& shape) {
    const ShapeDesc& d = shape.desc;
    glm::vec3 local;
    switch (d.kind) {
        case ShapeKind::Box: local = d.halfExtents; break;
        case ShapeKind::Sphere: return glm::vec3(d.radius);
        case ShapeKind::Capsule:
        case ShapeKind::Cylinder:
            local = glm::vec3(d.radius);
            local[d.axis] = d.halfHeight;
            break;
    }
    // Unturned, each component is its own size plus zeros (+0 or, for -0, +0 itself).
    if (PlainRotation(shape.rotation)) {
        bool same = true;
        for (int i = 0; i < 3; ++i) same = same && KeptByPlainRotation(local[i]);
        if (same) return local;
    }
    // Summing absolute matrix entries turns the half sizes into a world box: (1, 2, 3) turned 90
    // degrees about Z gives (2, 1, 3).
    const glm::mat3 r = glm::mat3_cast(shape.rotation);
    glm::vec3 half(0.0f);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) half[i] += std::abs(r[j][i]) * local[j];
    }
    return half;
}

}  // namespace engine
