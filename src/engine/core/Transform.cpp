/*
 * Keeps a tree of local poses and works out world poses by walking up the parent chain on each
 * call. World setters convert into the parent's space and go through the local setters, which end
 * in MarkChanged and so take a new value from one global counter. Children are not told when a
 * parent changes; changeStamp finds out when asked, by taking the largest stamp on the way to the
 * root. SetParent and DetachFromParent keep the parent pointer and the parent's child list in
 * step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Bumped by every change of any transform; a cached world matrix is valid while it is unchanged.
uint64_t g_transformEpoch = 1;
}  // namespace

void Transform::MarkChanged() {
    m_changeStamp = ++g_transformEpoch;
    OnTransformChanged();
}

uint64_t Transform::changeStamp() const {
    // Siblings share their ancestors' answer until anything changes, so a pass over many colliders
    // under one board walks its chain once.
    if (m_stampAt == g_transformEpoch) return m_stampThen;
    // The newest stamp in the chain wins: 5 here and 9 in the parent gives 9.
    m_stampThen = m_parent ? std::max(m_changeStamp, m_parent->changeStamp()) : m_changeStamp;
    m_stampAt = g_transformEpoch;
    return m_stampThen;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return m_parent ? m_parent->localToWorldMatrix().MultiplyPoint(m_localPosition) : m_localPosition;
}

void Transform::setPosition(Vector3 p) { setLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
    return m_parent ? (m_parent->rotation() * m_localRotation).normalized() : m_localRotation;
}

// World rotation is parent * local, so the parent's inverse has to go on the left.
void Transform::setRotation(Quaternion q) {
    setLocalRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * q : q);
}

// Multiplies axis by axis and ignores rotation, so the skew of a rotated child under an uneven
// parent scale is not represented.
Vector3 Transform::lossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion r = Quaternion::Euler(eulerDegrees);
    if (worldSpace) setRotation(r * rotation());
    else setLocalRotation(m_localRotation * r);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    m_parent = nullptr;
    ++g_transformEpoch;  // the stamps below now leave the old parent's out
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // IsChildOf also holds for the transform itself, so parenting to itself is refused too. A loop
    // would make every walk to the root endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Warning("Cannot parent " + name() + " under its own descendant " + parent->name());
        return;
    }
    // Read before the links change, because these walk the old parent chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        // The fields are written directly, not through the setters, so MarkChanged runs once,
        // after the whole pose is in place.
        m_localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        m_localRotation = parent ? (Quaternion::Inverse(parent->rotation()) * worldRot).normalized() : worldRot;
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // World scale 6 under parent scale 2 becomes 3. A zero parent axis cannot be undone, so
        // the world value is stored unchanged.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    MarkChanged();
    OnParentChanged();
    gameObject().RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& sib = m_parent->m_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts the list without this transform: moving A to 1 in A, B, C gives B, A, C.
    // Negative or too large means last.
    size_t at = index < 0 ? sib.size() : std::min(static_cast<size_t>(index), sib.size());
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), this);
    MarkChanged();
}

// An empty path returns this transform, and a trailing slash is ignored. Among children of the
// same name the first in sibling order is taken.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->m_children)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

}  // namespace eng
