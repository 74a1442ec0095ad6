/*
 * Builds the vertex and index lists of the primitive meshes. BuildPrimitive picks the shape, and
 * its helpers append to one Builder: flat faces for the box, plane and quad, a revolved profile
 * for the sphere, capsule and cylinder wall, and discs for the cylinder's caps. Every triangle
 * goes through one routine that checks its winding against an outward direction, so the helpers
 * may pass corners in either order.
 */
#include "engine/backend/sdl/render/primitive_geometry.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

class Builder {
public:
    uint32_t Vertex(glm::vec3 p, glm::vec3 n, float u, float v) {
        geometry.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
        return static_cast<uint32_t>(geometry.vertices.size() - 1);
    }
    // A triangle turned so that its winding faces `outward`.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
        const glm::vec3 pa = P(a), pb = P(b), pc = P(c);
        // The cross product shows which way the triangle faces; swapping two corners flips it. For
        // (0,0,0), (1,0,0), (0,0,1) it is (0,-1,0), so with outward (0,1,0) b and c are swapped.
        if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
        geometry.indices.insert(geometry.indices.end(), {a, b, c});
    }
    // A flat rectangle from `corner` along `du` and `dv`, facing `normal`.
    void Face(glm::vec3 corner, glm::vec3 du, glm::vec3 dv, glm::vec3 normal) {
        // Each face gets four vertices of its own, since a box corner shared by three faces would
        // need three normals.
        const uint32_t a = Vertex(corner, normal, 0, 0), b = Vertex(corner + du, normal, 1, 0);
        const uint32_t c = Vertex(corner + du + dv, normal, 1, 1), d = Vertex(corner + dv, normal, 0, 1);
        Triangle(a, b, c, normal);
        Triangle(a, c, d, normal);
    }
    glm::vec3 N(uint32_t i) const {
        const float* n = geometry.vertices[i].normal;
        return {n[0], n[1], n[2]};
    }
    glm::vec3 P(uint32_t i) const {
        const float* p = geometry.vertices[i].position;
        return {p[0], p[1], p[2]};
    }
    MeshGeometry geometry;
};

void Box(Builder& b) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0), du(0), dv(0);
            n[axis] = sign;
            du[(axis + 1) % 3] = 1;
            dv[(axis + 2) % 3] = 1;
            // Starts at the face's centre and steps back half of each edge: axis 0 with sign 1
            // gives the corner (0.5, -0.5, -0.5) and edges along Y and Z.
            b.Face(n * h - du * h - dv * h, du, dv, n);
        }
}

// Rings of a surface of revolution about Y: `profile(t)` gives (radius, y) and the outward
// normal's (radial, y) for t from 0 (bottom) to 1 (top).
template <class Profile>
void Revolve(Builder& b, int rings, int segments, Profile profile) {
    const uint32_t first = static_cast<uint32_t>(b.geometry.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        float radius, y, nr, ny;
        profile(t, radius, y, nr, ny);
        // The seam is stored twice, at s = 0 and s = segments, because u is 0 on one side and 1 on
        // the other.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 dir(std::cos(a), 0, std::sin(a));
            b.Vertex({dir.x * radius, y, dir.z * radius}, glm::normalize(glm::vec3(dir.x * nr, ny, dir.z * nr)),
                     static_cast<float>(s) / static_cast<float>(segments), t);
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The quad's lower corners are a and a + 1, and c is directly above a. With 12
            // segments a row is 13 vertices, so r = 1, s = 2 gives first + 15 and first + 28.
            const uint32_t a = first + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            const uint32_t c = a + row;
            const glm::vec3 out = b.N(a) + b.N(a + 1) + b.N(c) + b.N(c + 1);
            // Degenerate triangles at the poles are dropped.
            if (glm::length(glm::cross(b.P(a + 1) - b.P(a), b.P(c + 1) - b.P(a))) > 1e-9f) b.Triangle(a, a + 1, c + 1, out);
            if (glm::length(glm::cross(b.P(c + 1) - b.P(a), b.P(c) - b.P(a))) > 1e-9f) b.Triangle(a, c + 1, c, out);
        }
}

void Disc(Builder& b, float y, float radius, int segments, float facing) {
    const glm::vec3 n(0, facing, 0);
    const uint32_t centre = b.Vertex({0, y, 0}, n, 0.5f, 0.5f);
    uint32_t previous = 0;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const uint32_t v = b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n, 0.5f + std::cos(a) * 0.5f,
                                    0.5f + std::sin(a) * 0.5f);
        // The first rim vertex has no predecessor; from s = 1 on each closes a wedge, so 12
        // segments give 12 triangles from 14 vertices.
        if (s > 0) b.Triangle(centre, previous, v, n);
        previous = v;
    }
}

}  // namespace

MeshGeometry BuildPrimitive(PrimitiveMesh mesh) {
    Builder b;
    constexpr int kSegments = 12;  // coarse enough for a software rasteriser, round enough to read
    switch (mesh) {
        case PrimitiveMesh::Box: Box(b); break;
        case PrimitiveMesh::Sphere:
            Revolve(b, 8, kSegments, [](float t, float& r, float& y, float& nr, float& ny) {
                // The latitude, from -90 degrees at t = 0 to 90 degrees at t = 1.
                const float phi = kPi * (t - 0.5f);
                r = 0.5f * std::cos(phi), y = 0.5f * std::sin(phi), nr = std::cos(phi), ny = std::sin(phi);
            });
            break;
        case PrimitiveMesh::Capsule:
            // Half spheres of radius 0.5 centred at y = -0.5 and 0.5, joined by a tube.
            Revolve(b, 9, kSegments, [](float t, float& r, float& y, float& nr, float& ny) {
                // Rings 0 to 4 form the lower half sphere and 5 to 9 the upper. Rings 4 and 5 are
                // both equators, at y = -0.5 and 0.5, so the band between them is the tube. The 9
                // here must match the ring count passed to Revolve, and rounding recovers the ring
                // that t was divided from.
                const int ring = static_cast<int>(std::lround(t * 9));
                if (ring <= 4) {
                    const float phi = kPi * 0.5f * (static_cast<float>(ring) / 4.0f - 1.0f);
                    r = 0.5f * std::cos(phi), y = -0.5f + 0.5f * std::sin(phi), nr = std::cos(phi), ny = std::sin(phi);
                } else {
                    const float phi = kPi * 0.5f * static_cast<float>(ring - 5) / 4.0f;
                    r = 0.5f * std::cos(phi), y = 0.5f + 0.5f * std::sin(phi), nr = std::cos(phi), ny = std::sin(phi);
                }
            });
            break;
        case PrimitiveMesh::Cylinder:
            Revolve(b, 1, kSegments, [](float t, float& r, float& y, float& nr, float& ny) {
                r = 0.5f, y = -1.0f + 2.0f * t, nr = 1, ny = 0;
            });
            Disc(b, 1.0f, 0.5f, kSegments, 1.0f);
            Disc(b, -1.0f, 0.5f, kSegments, -1.0f);
            break;
        case PrimitiveMesh::Plane: b.Face({-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}); break;
        case PrimitiveMesh::Quad: b.Face({-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}); break;
    }
    return std::move(b.geometry);
}

}  // namespace engine
