// The shape of a tween path: straight or curved (uniform Catmull-Rom) through its points, open
// or closed, walked by distance along it. A closed path runs on from the last point back to
// the first, so it has one stop more than points.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/math/vector3.h"

#include <vector>

namespace engine {

ENGINE_ENUM(PathType, Linear, CatmullRom)

class PathCurve {
public:
    PathCurve(std::vector<Vector3> points, PathType type, bool closed);

    float length() const { return sampleDistance_.back(); }
    bool closed() const { return closed_; }
    // Stops along the path: the points, plus the return to the first on a closed path.
    int stopCount() const { return static_cast<int>(points_.size()); }
    float DistanceOfStop(int stop) const { return stopDistance_[stop]; }
    Vector3 PointAt(float distance) const;
    // The point `distance` further on; a closed path wraps, an open one stops at its ends.
    Vector3 PointAhead(float distance, float ahead) const;

private:
    Vector3 Evaluate(int segment, float u) const;
    Vector3 ControlPoint(int index) const;

    std::vector<Vector3> points_;  // a closed path repeats its first point at the end
    PathType type_;
    bool closed_;
    int samplesPerSegment_;
    std::vector<float> sampleDistance_;  // distance at each sample, segments * samples + 1 of them
    std::vector<float> stopDistance_;
};

}  // namespace engine
