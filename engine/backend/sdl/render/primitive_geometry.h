// The vertices of the unit primitives, as the classic engine shapes them: a 1 x 1 x 1 box, a
// sphere of diameter 1, a capsule 2 high and 1 thick along Y, a cylinder the same size with
// flat caps, a 10 x 10 plane facing +Y and a 1 x 1 quad facing -Z. Every triangle winds so that
// (b - a) x (c - a) points out of the surface.
#pragma once

#include "engine/render/render_frame.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

MeshGeometry BuildPrimitive(PrimitiveMesh mesh);

}  // namespace engine
