/*
 * Places local shapes in the world and answers containment, overlap and ray tests on them. Place()
 * reduces a shape and a matrix to a centre, axes, sizes and world bounds, and the later tests read
 * only those. Boxes are tested in their own frame, while spheres and capsules share one form: a
 * segment with a radius, which for a sphere has no length. Overlaps() compares bounds before it
 * picks an exact test for the pair of kinds.
 */
#include "engine/physics/world_shape.h"

#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Compared with squared lengths as well as with direction terms; as a squared length it treats a
// segment shorter than 0.0001 as a point.
constexpr float kParallel = 1e-8f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Vector3::operator[] checks its index out of line; the inner loops here index freely.
struct Float3 {
    float v[3];
    Float3(Vector3 p) : v{p.x, p.y, p.z} {}
    float operator[](int i) const { return v[i]; }
};

// Projects the point on the line and clamps to the ends. The early return avoids a division by
// zero for a sphere, whose two ends coincide.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float lengthSqr = ab.sqrMagnitude();
    if (lengthSqr < kParallel) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / lengthSqr);
}

// Closest points of two segments (after Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentSqrDistance(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    // Two spheres end here: both segments are points, so the distance is that of their centres.
    if (a < kParallel && e < kParallel) return r.sqrMagnitude();
    if (a < kParallel) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e < kParallel) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t is solved from
            // it.
            s = denom > kParallel ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                // Once t is clamped to an end, the earlier s no longer belongs to it and is solved
                // again for that end; the same holds at t = 1.
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Coordinates along the box's axes, measured from its centre. The axes must have unit length for
// distances to carry over.
Vector3 ToBoxLocal(const WorldShape& box, Vector3 p) {
    const Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}

// Only the part beyond each face counts, so a point inside or on the box gives 0. For half extents
// of 1, the point (3, 0, 2) gives 4 + 1 = 5.
float SqrDistanceToBoxLocal(Float3 local, Float3 half) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(local[i]) - half[i];
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

// The distance from a box to a segment is convex along the segment, so a golden-section search
// finds its minimum.
float SegmentBoxSqrDistance(const WorldShape& box, Vector3 a, Vector3 b) {
    const Vector3 la = ToBoxLocal(box, a), lb = ToBoxLocal(box, b);
    auto at = [&](float t) { return SqrDistanceToBoxLocal(la + (lb - la) * t, box.halfExtents); };
    float lo = 0, hi = 1;
    constexpr float kInvPhi = 0.618034f;
    // The two probes start at about 0.382 and 0.618. The ratio makes the surviving probe land
    // where the shorter interval needs one, so each round evaluates only one new point.
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = at(x1), f2 = at(x2);
    // A probe at distance 0 already proves contact, so the search stops there. Otherwise 32 rounds
    // narrow the interval to about 2e-7 of the segment.
    for (int i = 0; i < 32 && (f1 > 0 && f2 > 0); ++i) {
        if (f1 < f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - kInvPhi * (hi - lo), f1 = at(x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + kInvPhi * (hi - lo), f2 = at(x2);
        }
    }
    // The search only approaches the ends, so they are measured themselves in case the minimum
    // lies on one.
    return std::min({f1, f2, at(0), at(1)});
}

// Separating-axis test of two oriented boxes (after Ericson 4.4.1).
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Entry [i][j] is the cosine between axis i of a and axis j of b, which lets the whole
            // test run in a's frame.
            r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;  // keeps near-parallel edge axes from lying
        }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
    const Float3 ea = a.halfExtents;
    const Float3 eb = b.halfExtents;
    // Along each axis of a, the boxes are apart when the centre distance exceeds the sum of both
    // projected half sizes. One separating axis is enough to return false.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
    }
    // The nine cross products of one edge direction from each box catch boxes that pass edge to
    // edge, which no face axis separates.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Solves the quadratic with a leading coefficient of 1, so the ray direction must have unit
// length. From x = -3 towards a unit sphere at the origin, b = -3, c = 8 and disc = 1, so t = 2. A
// negative t, behind the origin or from inside, is no entry.
bool SphereEntry(Vector3 centre, float radius, const Ray& ray, float& t) {
    const Vector3 oc = ray.origin - centre;
    const float b = Vector3::Dot(oc, ray.direction);
    const float c = oc.sqrMagnitude() - radius * radius;
    const float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

// Entry into the side of the infinite cylinder around segment a-b, kept only where it lies
// between the ends; the rounded ends are tested as spheres.
bool CylinderSideEntry(Vector3 a, Vector3 b, float radius, const Ray& ray, float& t) {
    const Vector3 axis = b - a;
    const float axisSqr = axis.sqrMagnitude();
    const Vector3 oa = ray.origin - a;
    const float axisDir = Vector3::Dot(axis, ray.direction);
    const float axisOa = Vector3::Dot(axis, oa);
    // The terms are multiplied by the squared axis length to avoid normalising the axis, which is
    // why y below runs from 0 to axisSqr and not to 1.
    const float qa = axisSqr - axisDir * axisDir;
    if (qa < kParallel) return false;  // along the axis: only the ends can be hit
    const float qb = axisSqr * Vector3::Dot(oa, ray.direction) - axisOa * axisDir;
    const float qc = axisSqr * oa.sqrMagnitude() - axisOa * axisOa - radius * radius * axisSqr;
    const float h = qb * qb - qa * qc;
    if (h < 0) return false;
    t = (-qb - std::sqrt(h)) / qa;
    const float y = axisOa + t * axisDir;
    return t >= 0 && y >= 0 && y <= axisSqr;
}

// Intersects the ray's intervals between the three pairs of faces. The latest entry is the hit and
// its axis gives the normal.
bool BoxEntry(const WorldShape& box, const Ray& ray, float& t, Vector3& normal) {
    const Float3 o = ToBoxLocal(box, ray.origin);
    const Float3 d = Vector3{Vector3::Dot(ray.direction, box.axes[0]), Vector3::Dot(ray.direction, box.axes[1]),
                             Vector3::Dot(ray.direction, box.axes[2])};
    const Float3 half = box.halfExtents;
    float tMin = -Mathf::Infinity, tMax = Mathf::Infinity;
    int entryAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float h = half[i];
        // A ray parallel to these faces never crosses them: it misses if it starts outside them,
        // and otherwise this axis sets no limit.
        if (std::fabs(d[i]) < kParallel) {
            if (std::fabs(o[i]) > h) return false;
            continue;
        }
        float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
        // A ray running down the axis meets the positive face first, so the two are swapped to
        // keep t1 as the entry.
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tMin) tMin = t1, entryAxis = i;
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // A negative entry means the box lies behind the origin or around it.
    if (entryAxis < 0 || tMin < 0) return false;
    t = tMin;
    // The normal faces back against the ray: travel towards +x enters through the -x face.
    normal = box.axes[entryAxis] * (d[entryAxis] > 0 ? -1.0f : 1.0f);
    return true;
}

// The length of a column is the scale along that axis, without its sign, so mirroring does not
// show here.
float ColumnLength(const Matrix4x4& m, int column) {
    return Vector3(m(0, column), m(1, column), m(2, column)).magnitude();
}

}  // namespace

WorldShape WorldShape::Place(const LocalShape& local, const Matrix4x4& m) {
    WorldShape s;
    s.kind = local.kind;
    s.center = m.MultiplyPoint3x4(local.center);
    const Vector3 scaleXyz{ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)};
    // A sphere needs no frame.
    if (local.kind == ShapeKind::Sphere)
        return Sphere(s.center, std::fabs(local.radius) * std::max({scaleXyz.x, scaleXyz.y, scaleXyz.z}));
    const Float3 scale = scaleXyz;
    const Vector3 unitAxes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int i = 0; i < 3; ++i) {
        const Vector3 column{m(0, i), m(1, i), m(2, i)};
        // A column of zero length has no direction to recover, so the unit axis stands in and
        // avoids a division by zero.
        s.axes[i] = scale[i] > 0 ? column / scale[i] : unitAxes[i];
    }
    switch (local.kind) {
        case ShapeKind::Box: {
            s.halfExtents = Vector3::Scale(Abs(local.size), scaleXyz) * 0.5f;
            // Sums what each box axis adds to each world axis. Half extents of 1 turned 45 degrees
            // about y reach about 1.414 along x and z.
            const Vector3 extents = Abs(s.axes[0]) * s.halfExtents.x + Abs(s.axes[1]) * s.halfExtents.y +
                                    Abs(s.axes[2]) * s.halfExtents.z;
            s.bounds = Bounds(s.center, extents * 2.0f);
            s.segmentA = s.segmentB = s.center;
            return s;
        }
        case ShapeKind::Sphere: break;  // placed above
        case ShapeKind::Capsule: {
            // Keeps the direction a valid axis index. For 1, the two axes across are 2 and 0, and
            // the larger of their scales sets the radius.
            const int axis = std::clamp(local.direction, 0, 2);
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            s.radius = std::fabs(local.radius) * across;
            // The height includes both round ends. Height 2 and radius 0.5 at scale 1 leave a half
            // line of 0.5; a height of 0.5 leaves 0, and the capsule becomes a sphere.
            const float halfLine = std::max(std::fabs(local.height) * scale[axis] * 0.5f - s.radius, 0.0f);
            s.segmentA = s.center - s.axes[axis] * halfLine;
            s.segmentB = s.center + s.axes[axis] * halfLine;
            const Vector3 r{s.radius, s.radius, s.radius};
            s.bounds.SetMinMax(Vector3::Min(s.segmentA, s.segmentB) - r, Vector3::Max(s.segmentA, s.segmentB) + r);
            return s;
        }
    }
    return s;
}

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = s.segmentA = s.segmentB = center;
    s.radius = radius;
    s.bounds = Bounds(center, Vector3::one() * (radius * 2.0f));
    return s;
}

// The comparisons are strict, so a point exactly on the surface is not inside.
bool WorldShape::Contains(Vector3 point) const {
    if (kind == ShapeKind::Box) {
        const Vector3 local = ToBoxLocal(*this, point);
        return std::fabs(local.x) < halfExtents.x && std::fabs(local.y) < halfExtents.y &&
               std::fabs(local.z) < halfExtents.z;
    }
    return (point - ClosestOnSegment(segmentA, segmentB, point)).sqrMagnitude() < radius * radius;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    // A cheap rejection that spares the exact tests, above all the iterative one for a box and a
    // round shape.
    if (!bounds.Intersects(other.bounds)) return false;
    const bool boxA = kind == ShapeKind::Box, boxB = other.kind == ShapeKind::Box;
    if (boxA && boxB) return BoxesOverlap(*this, other);
    if (boxA || boxB) {
        const WorldShape& box = boxA ? *this : other;
        const WorldShape& round = boxA ? other : *this;
        return SegmentBoxSqrDistance(box, round.segmentA, round.segmentB) <= round.radius * round.radius;
    }
    // Compares squares and so needs no root: radii of 0.5 and 1 touch at a squared distance of
    // 2.25, and touching counts as overlap.
    const float reach = radius + other.radius;
    return SegmentSegmentSqrDistance(segmentA, segmentB, other.segmentA, other.segmentB) <= reach * reach;
}

bool WorldShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    // A ray that starts inside a shape does not hit it; the entry tests below rely on an origin
    // that is not inside.
    if (Contains(ray.origin)) return false;
    float best = Mathf::Infinity;
    if (kind == ShapeKind::Box) {
        Vector3 n;
        if (!BoxEntry(*this, ray, best, n) || best > maxDistance) return false;
        distance = best;
        normal = n;
        return true;
    }
    float t;
    if (SphereEntry(segmentA, radius, ray, t)) best = std::min(best, t);
    // A capsule is the union of two spheres and a cylinder, so the earliest entry into one of them
    // is its surface. A sphere has one centre and needs no more tests.
    if (segmentB != segmentA) {
        if (SphereEntry(segmentB, radius, ray, t)) best = std::min(best, t);
        if (CylinderSideEntry(segmentA, segmentB, radius, ray, t)) best = std::min(best, t);
    }
    if (best > maxDistance) return false;
    const Vector3 point = ray.GetPoint(best);
    distance = best;
    // Pointing away from the nearest point of the segment gives the right normal on the side and
    // on the round ends alike.
    normal = (point - ClosestOnSegment(segmentA, segmentB, point)).normalized();
    return true;
}

}  // namespace engine
