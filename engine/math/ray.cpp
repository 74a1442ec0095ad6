/*
 * Builds a ray's text from the texts of its origin and direction, and streams that text.
 */
#include "engine/math/ray.h"

#include <ostream>

namespace engine {

std::string Ray::ToString() const {
    return "Origin: " + origin.ToString() + ", Dir: " + direction.ToString();
}

std::ostream& operator<<(std::ostream& out, const Ray& ray) { return out << ray.ToString(); }

}  // namespace engine
