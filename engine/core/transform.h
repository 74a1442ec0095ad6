// Position, rotation and scale of a game object, and its place in the hierarchy. Every game
// object has exactly one, as its first component. World values are cached and recomputed when
// asked for after the object or one of its ancestors moved: a move only marks the transform
// itself, and a query compares the stamp of its parent's last recompute with the one it built on,
// so moving a root with many descendants costs nothing until someone reads them.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 euler) { SetLocalRotation(Quaternion::Euler(euler)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 euler) { SetRotation(Quaternion::Euler(euler)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    enum class Space { Self, World };
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Hierarchy. SetParent keeps the world pose unless told otherwise.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

    // "A/B/C" below this transform, by object name (inactive children included); null when absent.
    Transform* Find(std::string_view path) const;

    // Counts every local change and reparenting of any transform: a cache of world poses (the
    // physics world's placed shapes) that saw the same count knows that nothing moved at all.
    static uint64_t changeCount() { return changeCount_; }

    // Changes whenever a transform joins or leaves the tree below this one (or this one's own
    // children): a cache of pointers into the tree that saw the same version knows that every
    // transform it points to is still there.
    uint32_t subtreeVersion() const { return subtreeVersion_; }

    // Changes whenever the world matrix is recomputed: equal stamps mean an unchanged pose.
    uint64_t worldStamp() const {
        localToWorldMatrix();
        return worldStamp_;
    }

private:
    friend class GameObject;
    friend class ObjectBuilder;
    friend class Activation;
    friend class Destruction;
    friend class LoadedScenes;
    void MarkLocalDirty() {
        localDirty_ = true;
        ++changeCount_;
    }
    bool WorldIsStale() const { return localDirty_ || (parent_ && parent_->worldStamp_ != parentStampSeen_); }
    [[gnu::noinline]] void RecomputeWorld() const;
    void AttachChild(Transform* child, int index);
    void DetachChild(Transform* child);
    void BumpSubtreeVersions();

    // Laid out by cache line (the class is aligned to one): a staleness check and a local write
    // touch the first line only, a recompute adds the matrix's own line and the one after it.
    alignas(64) Transform* parent_ = nullptr;
    mutable uint64_t worldStamp_ = 0;
    mutable uint64_t parentStampSeen_ = 0;
    mutable bool localDirty_ = true;
    mutable bool inverseDirty_ = true;  // the inverse is made when asked for, once per world change
    uint32_t subtreeVersion_ = 0;
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localPosition_ = Vector3::zero();

    alignas(64) mutable Matrix4x4 localToWorld_;

    Vector3 localScale_ = Vector3::one();
    mutable Quaternion worldRotation_ = Quaternion::identity();
    std::vector<Transform*> children_;

    mutable Matrix4x4 worldToLocal_;
    static inline uint64_t changeCount_ = 0;
};

}  // namespace engine
