/*
 * Keeps local position, rotation and scale as the truth and derives world values from them on
 * demand. Setters for world values convert into the parent's space and end in the local setters,
 * which mark the transform dirty. Reads walk up to the root and recompute only what is stale,
 * judged by the dirty flag and the parent's stamp. Reparenting goes through SetParent, which keeps
 * the child lists, the scene's root list, the version counters and the active state in step.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

namespace {
// Stamps of world recomputes, unique across all transforms so that a reparented child never
// mistakes a new parent's stamp for the one it built on.
uint64_t gLastWorldStamp = 0;
}  // namespace

// The parent is brought up to date first, because the staleness test compares against its stamp;
// testing first would miss a move further up. Even with nothing stale, a call costs one step per
// ancestor.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (parent_) parent_->localToWorldMatrix();
    if (WorldIsStale()) RecomputeWorld();
    return localToWorld_;
}

// Reads the parent's cached matrix and rotation directly, so the parent must be current already,
// as localToWorldMatrix ensures.
void Transform::RecomputeWorld() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        localToWorld_ = MultiplyAffine(parent_->localToWorld_, local);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        parentStampSeen_ = parent_->worldStamp_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        parentStampSeen_ = 0;
    }
    // A fresh stamp is what makes children stale. If a parent goes from stamp 5 to 9, a child that
    // saw 5 recomputes on its next read. Stamps start at 1, so 0 is free to mean that no parent
    // was seen.
    worldStamp_ = ++gLastWorldStamp;
    localDirty_ = false;
    inverseDirty_ = true;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    const Matrix4x4& world = localToWorldMatrix();
    if (inverseDirty_) {
        worldToLocal_ = world.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkLocalDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalized on every write, since Rotate multiplies the stored rotation again and again and
    // rounding would otherwise let its length drift.
    localRotation_ = Quaternion::Normalize(q);
    MarkLocalDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkLocalDirty();
}

// A root's world pose is its local one: no matrix needs building to read it.
Vector3 Transform::position() const { return parent_ ? localToWorldMatrix().GetPosition() : localPosition_; }

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    // A transform that moved needs no matrix for its rotation: its parent's turned by its own,
    // the product that the matrix's recompute keeps.
    if (localDirty_) return parent_->rotation() * localRotation_;
    // The local values are unchanged, but an ancestor may have moved, so the cached rotation must
    // be refreshed before it is read.
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplies the scales component by component up to the root and ignores rotation, so a rotated
// child under an uneven scale gets an approximation: 2 above 3 gives 6 on an axis. The result is
// not cached.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the left
    // to solve for the local one.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerAngles);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's; swapping the operands would swap the two spaces.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

// Swings the offset from the point and turns the transform by the same amount, so it keeps facing
// the point the same way. At (1, 0, 0), 180 degrees about the up axis through the origin leads to
// (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = nullptr;
    // Declared outside the branch because siblings may point to it until the search is done.
    std::vector<Transform*> roots;
    if (parent_) {
        siblings = &parent_->children_;
    } else if (Scene* scene = gameObject().scene()) {
        for (GameObject* root : scene->GetRootGameObjects()) roots.push_back(&root->transform());
        siblings = &roots;
    }
    if (!siblings) return 0;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* scene = gameObject().scene()) {
            scene->RemoveRoot(&gameObject());
            scene->AddRoot(&gameObject(), index);
        }
        return;
    }
    auto& list = parent_->children_;
    // Removed before the index is clamped, so the index counts the remaining siblings: moving A to
    // 1 in A, B, C gives B, A, C.
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// For a child, SetSiblingIndex clamps this to the end of the list; it exceeds any real child
// count.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Goes up to the root, so a cache held for any ancestor notices the change as well.
void Transform::BumpSubtreeVersions() {
    for (Transform* t = this; t; t = t->parent_) ++t->subtreeVersion_;
}

// Links the child and updates the counters only; the scene's root list and the active state are
// left to the caller. An index outside 0 to childCount() appends, which is what SetParent asks for
// with -1.
void Transform::AttachChild(Transform* child, int index) {
    ++GameObject::structureVersion_;
    BumpSubtreeVersions();
    child->parent_ = this;
    if (index < 0 || index > childCount())
        children_.push_back(child);
    else
        children_.insert(children_.begin() + index, child);
    child->MarkLocalDirty();
}

void Transform::DetachChild(Transform* child) {
    ++GameObject::structureVersion_;
    BumpSubtreeVersions();
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    child->parent_ = nullptr;
    child->MarkLocalDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so this also rejects parenting it to itself. A cycle
    // would make the walks to the root endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: a transform cannot become a child of its own descendant");
        return;
    }
    GameObject& self = gameObject();
    if (self.isTemplate() || (newParent && newParent->gameObject().isTemplate())) {
        Log::Error("SetParent: templates cannot be reparented");
        return;
    }
    // Taken before the unlinking, since these values depend on the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    if (parent_)
        parent_->DetachChild(this);
    else if (self.scene())
        self.scene()->RemoveRoot(&self);

    Scene* targetScene = newParent ? newParent->gameObject().scene() : self.scene();
    if (newParent) {
        newParent->AttachChild(this, -1);
    } else if (targetScene) {
        targetScene->AddRoot(&self);
    }
    if (targetScene != self.scene()) self.scene_ = targetScene;

    // Without this step the local values stay, and the object moves along with the new parent's
    // space.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is 0 no local value can restore the world scale, so the world value itself is stored and
        // a division by zero avoided.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale(Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                              safeDiv(worldScale.z, parentScale.z)));
    }
    // Moving under an inactive parent, or out from under one, can change whether this object is
    // active; an object without a parent counts as having an active one.
    if (World* world = World::Current())
        world->activation_.UpdateActiveState(&self, newParent ? newParent->gameObject().activeInHierarchy() : true);
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// Empty parts are skipped, so "/A//B" equals "A/B" and an empty path returns this transform. The
// first matching child is taken without going back: if two children are named A and only the
// second has a B, "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == part && !child->gameObject().IsDestroying()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
