/*
 * Stateless helpers for scene objects, along with a random key, a JSON key test and an angle
 * clamp. The object helpers skip null pointers, so callers may pass lists with gaps.
 */
#include "foundation/util/client_util.h"

#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "foundation/util/vx_util.h"

namespace game {

void ClientUtil::AttachObject(engine::Transform* attachObjectTrans, engine::Transform* parentObjectTrans, bool isResetPosition) {
    if (!attachObjectTrans || !parentObjectTrans) return;
    attachObjectTrans->SetParent(parentObjectTrans);
    if (!isResetPosition) return;
    attachObjectTrans->SetLocalRotation(engine::Quaternion::identity());
    attachObjectTrans->SetLocalPosition(engine::Vector3(0, 0, 0));
    attachObjectTrans->SetLocalScale(engine::Vector3(1, 1, 1));
}

engine::GameObject* ClientUtil::FindChildByName(std::string_view objectName, engine::GameObject* targetObject) {
    if (!targetObject) return nullptr;
    if (targetObject->name() == objectName) return targetObject;
    // Each branch is searched to its end before the next sibling, so a deep match under the first
    // child wins over a second child that has the name itself.
    for (engine::Transform* child : targetObject->transform().children())
        if (engine::GameObject* found = FindChildByName(objectName, &child->gameObject())) return found;
    return nullptr;
}

engine::Quaternion ClientUtil::GetRotFromVectors(engine::Vector3 posStart, engine::Vector3 posEnd) {
    // dx comes before dy, so the angle is measured from the +y axis: dx = 1, dy = 1 gives -45
    // degrees, and a point straight along +y gives 0. The z values are ignored.
    float radians = -std::atan2(posEnd.x - posStart.x, posEnd.y - posStart.y);
    return engine::Quaternion::AngleAxis(radians * 180.0f / static_cast<float>(M_PI), engine::Vector3(0, 1, 0));
}

void ClientUtil::SetActiveObjects(std::span<engine::GameObject* const> objects, bool isFlag) {
    for (engine::GameObject* object : objects)
        if (object) object->SetActive(isFlag);
}

void ClientUtil::DestroyObjects(std::span<engine::GameObject* const> objects) {
    for (engine::GameObject* object : objects)
        if (object) engine::Destroy(object);
}

// A random value of 0 gives the lowest finite float, 0.5 gives 0 and 1 gives the highest.
float ClientUtil::GetRandomKey() {
    // Scaled from [0, 1]: the width of the range itself does not fit in a float.
    return (2.0f * engine::Random::value() - 1.0f) * std::numeric_limits<float>::max();
}

bool ClientUtil::JsonDataContainsKey(const nlohmann::json& data, std::string_view key) {
    return VxUtil::JsonDataContainsKey(data, key);
}

// The maximum comes before the minimum in the parameter list. With limits of -60 to 60, an angle
// of 370 becomes 10 and stays, while 350 is not turned and ends at 60.
float ClientUtil::ClampAngle(float angle, float maxAngle, float minAngle) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    if (angle < minAngle) return minAngle;
    return angle > maxAngle ? maxAngle : angle;
}

}  // namespace game
