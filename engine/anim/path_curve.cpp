/*
 * Measures a path once at construction and then answers positions by distance travelled. The
 * constructor walks each segment in small steps and records the running length in sampleDistance_,
 * and the length at each waypoint in stopDistance_. PointAt searches that table to turn a distance
 * into a segment and a fraction, which Evaluate turns into a point. Nothing changes after
 * construction, so one curve can serve several readers.
 */
#include "engine/anim/path_curve.h"

#include "engine/math/mathf.h"

#include <algorithm>

namespace engine {

namespace {
// Enough for a zombie path's bends to read smooth and for its length to be within a percent.
constexpr int kCurveSamples = 16;
}  // namespace

// The closed_ initialiser reads the member points_, which is declared earlier and so already
// filled; the parameter has been moved from by then. A single point cannot form a loop and stays
// open.
PathCurve::PathCurve(std::vector<Vector3> points, PathType type, bool closed)
    : points_(std::move(points)), type_(type), closed_(closed && points_.size() > 1) {
    if (closed_) points_.push_back(points_.front());
    samplesPerSegment_ = type_ == PathType::Linear ? 1 : kCurveSamples;
    const int segments = std::max(0, static_cast<int>(points_.size()) - 1);
    sampleDistance_.reserve(static_cast<size_t>(segments * samplesPerSegment_ + 1));
    sampleDistance_.push_back(0);
    stopDistance_.push_back(0);
    Vector3 previous = points_.empty() ? Vector3::zero() : points_.front();
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= samplesPerSegment_; ++i) {
            Vector3 p = Evaluate(s, static_cast<float>(i) / samplesPerSegment_);
            sampleDistance_.push_back(sampleDistance_.back() + Vector3::Distance(previous, p));
            previous = p;
        }
        stopDistance_.push_back(sampleDistance_.back());
    }
    // Added after measuring, so an empty path has length 0 and one stop, and points_.front() is
    // valid everywhere else.
    if (points_.empty()) points_.push_back(Vector3::zero());
}

Vector3 PathCurve::ControlPoint(int index) const {
    const int last = static_cast<int>(points_.size()) - 1;
    if (index >= 0 && index <= last) return points_[index];
    // Two steps of % keep a negative index in range. A closed triangle stores 4 points, so last is
    // 3: index -1 becomes 2 and index 4 becomes 1.
    if (closed_) {
        // points_ ends with a copy of the first: the loop has `last` distinct points.
        int wrapped = ((index % last) + last) % last;
        return points_[wrapped];
    }
    // Open ends continue straight, so the curve leaves and meets its ends without a kink.
    if (index < 0) return points_[0] * 2.0f - points_[std::min(1, last)];
    return points_[last] * 2.0f - points_[std::max(0, last - 1)];
}

// Needs segment + 1 to be a valid index. The curve passes through p1 at u = 0 and p2 at u = 1; the
// outer points p0 and p3 shape the bend.
Vector3 PathCurve::Evaluate(int segment, float u) const {
    const Vector3 p1 = points_[segment], p2 = points_[segment + 1];
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
    const Vector3 p0 = ControlPoint(segment - 1), p3 = ControlPoint(segment + 2);
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 PathCurve::PointAt(float distance) const {
    if (sampleDistance_.size() < 2) return points_.front();
    distance = Mathf::Clamp(distance, 0.0f, length());
    // Finds the first sample beyond the distance. With samples at 0, 3 and 5 on a straight path,
    // distance 4 gives sample 2, within 0.5 and segment 1. At the full length the search runs off
    // the end, hence the cap to the last sample.
    auto it = std::upper_bound(sampleDistance_.begin(), sampleDistance_.end(), distance);
    size_t sample = std::min(static_cast<size_t>(it - sampleDistance_.begin()), sampleDistance_.size() - 1);
    if (sample == 0) sample = 1;
    const float d0 = sampleDistance_[sample - 1], d1 = sampleDistance_[sample];
    // Repeated points give samples at equal distances, which would otherwise divide by zero.
    const float within = d1 > d0 ? (distance - d0) / (d1 - d0) : 0.0f;
    const int segment = static_cast<int>((sample - 1) / samplesPerSegment_);
    const int step = static_cast<int>((sample - 1) % samplesPerSegment_);
    return Evaluate(segment, (static_cast<float>(step) + within) / samplesPerSegment_);
}

Vector3 PathCurve::PointAhead(float distance, float ahead) const {
    float d = distance + ahead;
    // On a loop of length 10, looking 1 ahead from 9.5 lands at 0.5.
    if (closed_ && length() > 0) d = Mathf::Repeat(d, length());
    return PointAt(d);
}

}  // namespace engine
