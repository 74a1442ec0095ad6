// An ordered list of waypoint transforms that movers walk (a stage's zombie paths). Listed in
// the file, or else the object's children in order. A game type may derive from it to keep
// data of its own per waypoint.
#pragma once

#include "engine/core/behaviour.h"

#include <vector>

namespace engine {

class WaypointPath : public Behaviour {
public:
    std::vector<Ptr<Transform>> waypoints;

    static void Describe(TypeInfo<WaypointPath>& t) { t.Field("waypoints", &WaypointPath::waypoints); }

    // World positions of the waypoints, each raised by `height`.
    std::vector<Vector3> GetPathPoints(float height = 0.0f) const;

protected:
    void Awake() override;
};

}  // namespace engine
