// tools/texgen/distance_field.h: signed distances to simple shapes (negative inside), in pixels.
// Painting from distances gives every edge one pixel of anti-aliasing and outlines for free.
#pragma once

#include "tools/texgen/texture_recipe.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools::distance {

inline double Length(double x, double y) { return std::sqrt(x * x + y * y); }

inline double Circle(Point p, Point centre, double radius) {
    return Length(p.x - centre.x, p.y - centre.y) - radius;
}

inline double RoundedBox(Point p, Point centre, Point halfSize, double radius) {
    radius = std::min({radius, halfSize.x, halfSize.y});
    double qx = std::abs(p.x - centre.x) - halfSize.x + radius;
    double qy = std::abs(p.y - centre.y) - halfSize.y + radius;
    return Length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// A line from a to b with round ends, `radius` thick either side.
inline double Capsule(Point p, Point a, Point b, double radius) {
    double ex = b.x - a.x, ey = b.y - a.y;
    double wx = p.x - a.x, wy = p.y - a.y;
    double along = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
    return Length(wx - ex * along, wy - ey * along) - radius;
}

// Any simple polygon, convex or not.
inline double Polygon(Point p, const std::vector<Point>& points) {
    double nearest = (p.x - points[0].x) * (p.x - points[0].x) + (p.y - points[0].y) * (p.y - points[0].y);
    double sign = 1.0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
        double ex = points[j].x - points[i].x, ey = points[j].y - points[i].y;
        double wx = p.x - points[i].x, wy = p.y - points[i].y;
        double along = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        double bx = wx - ex * along, by = wy - ey * along;
        nearest = std::min(nearest, bx * bx + by * by);
        bool above = p.y >= points[i].y, below = p.y < points[j].y, left = ex * wy > ey * wx;
        if ((above && below && left) || (!above && !below && !left)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(nearest);
}

// How much of a pixel a shape covers, from the distance at the pixel's centre.
inline float Coverage(double distance) { return static_cast<float>(std::clamp(0.5 - distance, 0.0, 1.0)); }

}  // namespace tools::distance
