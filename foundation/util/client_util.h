// Small scene helpers: attaching, finding by name or by component up the tree, a rotation from
// two points, bulk activation and destruction, angle clamping.
#pragma once

#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game {

class ClientUtil {
public:
    // Makes the first a child of the second; with `isResetPosition` its local pose becomes the
    // identity. Nothing happens when either is missing.
    static void AttachObject(engine::Transform* attachObjectTrans, engine::Transform* parentObjectTrans, bool isResetPosition);
    // The object itself when it has the name, else the first such descendant, depth first.
    static engine::GameObject* FindChildByName(std::string_view objectName, engine::GameObject* targetObject);
    template <class T>
    static T* FindParentsByType(engine::GameObject* targetObject) {
        return targetObject ? targetObject->GetComponentInParent<T>() : nullptr;
    }
    // A turn about the vertical axis by -atan2(dx, dy) radians.
    static engine::Quaternion GetRotFromVectors(engine::Vector3 posStart, engine::Vector3 posEnd);
    static void SetActiveObjects(std::span<engine::GameObject* const> objects, bool isFlag);
    static void DestroyObjects(std::span<engine::GameObject* const> objects);
    // A random float over the whole finite range.
    static float GetRandomKey();
    static bool JsonDataContainsKey(const nlohmann::json& data, std::string_view key);
    // One turn added below -360 or taken above 360, then limited to minAngle..maxAngle.
    static float ClampAngle(float angle, float maxAngle, float minAngle);
};

}  // namespace game
