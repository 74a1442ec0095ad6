/*
 * Settles a waypoint list on waking and hands out its positions. Awake fills an empty list from
 * the child transforms, then checks it and clears it entirely if an entry is missing or fewer than
 * two remain. After such a failure GetPathPoints returns an empty list, which callers must expect.
 */
#include "engine/anim/waypoint_path.h"

#include "engine/core/log.h"

namespace engine {

namespace {
// Walks up to the root and puts each parent's name in front, giving "Root/Stage/Path" for an
// object two levels down.
std::string PathOf(const Transform& t) {
    std::string path = t.gameObject().name();
    for (const Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}
}  // namespace

void WaypointPath::Awake() {
    if (waypoints.empty())
        for (Transform* child : transform().children()) waypoints.emplace_back(child);
    std::string fault;
    // Stops at the first missing entry, so the log names the lowest index.
    for (size_t i = 0; i < waypoints.size() && fault.empty(); ++i)
        if (!waypoints[i]) fault = "waypoint " + std::to_string(i) + " is missing";
    if (fault.empty() && waypoints.size() < 2) fault = "a path needs at least two waypoints";
    if (fault.empty()) return;
    // Walking half a path would strand its movers somewhere unplanned: none of it is used.
    Log::Error("WaypointPath '" + PathOf(transform()) + "': " + fault);
    waypoints.clear();
}

// Reads the transforms on each call, so the result follows waypoints that have moved.
std::vector<Vector3> WaypointPath::GetPathPoints(float height) const {
    std::vector<Vector3> points;
    points.reserve(waypoints.size());
    for (const Ptr<Transform>& w : waypoints)
        if (Transform* t = w.get()) points.push_back(t->position() + Vector3(0, height, 0));
    return points;
}

}  // namespace engine
