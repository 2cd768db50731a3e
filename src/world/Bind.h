#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Fwd.h"
#include "core/math/Vec3d.h"
#include "core/object/ObjectRef.h"
#include "world/Fwd.h"
#include "world/ObjectPath.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// A child actor's link to its parent actor: where on the parent it hangs (the anchor) and
    /// the offsets from that anchor. Read with the actor's data, or made at run time.
    class Bind
    {
    public:
        enum Type : uint32_t
        {
            Root = 0,           // the parent's own transform
            BoneName = 1,       // a bone of the parent's 2D skeletal animation
            ProceduralBone = 2, // a bone of the parent's procedural bone component
        };

        static constexpr uint32_t kNoTypeData = 0xFFFFFFFFu;

        Bind() = default;

        /// Object group of the bind, then SerializeImpl.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
        /// Reading (0x40) or loading (0x10) also brings the current offsets to the initial ones.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags);

        const Vec3d& getInitialPosOffset() const { return m_initialPosOffset; }
        void setInitialPositionOffset(const Vec3d& offset) { m_initialPosOffset = offset; }
        const Vec3d& getPosOffset() const { return m_posOffset; }
        void setPosOffset(const Vec3d& offset) { m_posOffset = offset; }
        /// Keeps the depth offset.
        void set2DPosOffset(float x, float y) { m_posOffset = Vec3d(x, y, m_posOffset.z()); }
        float getInitialAngleOffset() const { return m_initialAngleOffset; }
        void setInitialAngleOffset(float radians) { m_initialAngleOffset = radians; }
        float getAngleOffset() const { return m_angleOffset; }
        void setAngleOffset(float radians) { m_angleOffset = radians; }
        bool isRuntimeDisabled() const { return m_runtimeDisabled; }
        void setRuntimeDisabled(bool disabled) { m_runtimeDisabled = disabled; }

        ObjectPath m_parentPath;     // from the child to the parent, relative or absolute
        bool m_useParentScale = false;
        bool m_useParentFlip = false; // also mirrors the offsets with the parent
        bool m_useParentAlpha = false;
        bool m_removeWithParent = false;
        Type m_type = Root;
        uint32_t m_typeData = 0;     // bone name id for BoneName and ProceduralBone; kNoTypeData for none
        bool m_isRuntime = false;    // never saved: run-time binds are dropped before the actor is
        ObjectRef m_parentRef;       // set while the child is listed by its parent's handler
        Vec3d m_wideScreenPosOffset; // added to the initial offset on wide screens at load

    private:
        Vec3d m_initialPosOffset;
        Vec3d m_posOffset;
        float m_initialAngleOffset = 0.0f; // radians
        float m_angleOffset = 0.0f;        // radians
        bool m_runtimeDisabled = false;
    };

    /// The children bound to one actor. Removal is unordered: the last child moves into the
    /// freed place.
    class BindHandler
    {
    public:
        using ChildList = vector<ObjectRef, MemoryId::ID_VECTOR>;

        explicit BindHandler(Actor* owner = nullptr) : m_owner(owner) {}
        BindHandler(const BindHandler&) = delete;
        BindHandler& operator=(const BindHandler&) = delete;

        Actor* getOwner() const { return m_owner; }
        void setOwner(Actor* owner) { m_owner = owner; }
        const ChildList& getChildren() const { return m_children; }
        bool hasChild(const ObjectRef& child) const;

        /// Lists the child (once) and points its parent bind at the owner; the elements of the
        /// world update are linked when both are scene-active. Nothing without an owner.
        void addChild(Actor* child, bool recursive);
        /// Unlists the child and clears its bind's parent reference.
        void removeChild(Actor* child);
        /// removeChild for every child that still resolves, then the list is emptied.
        void removeAllChildren();
        /// requestDestruction of every child bound with removeWithParent (not runtime disabled).
        void destroyChildrenWithParent();
        /// Places the child from the owner through the bind's current offsets; with recursive,
        /// the child's own children follow.
        void updateChildTransform(Actor* child, Bind* bind, bool recursive);
        /// Per frame: every enabled child follows the owner, whose 3D bounds grow by theirs.
        void updateChildren();
        /// The bounds growth of updateChildren without moving the children.
        void growOwnerAABB();
        /// The child's world initial transform from the owner's initial anchor.
        void computeChildInitialTransform(Actor* child);
        /// Attaches the children's world-update elements below the owner's, and the owner's below
        /// its own parent's; drops a self-listing.
        void onOwnerSceneActive();
        void onOwnerSceneInactive();

        // Anchor computations; all false when the bind has no anchor on the owner.
        bool getAnchorTransform(const Bind& bind, Vec3d& pos, float& angle) const;
        bool computeBoundTransform(const Bind& bind, const Vec3d& posOffset, float angleOffset, Vec3d& pos,
                                   float& angle) const;
        bool computeOffsetsFromWorld(const Bind& bind, const Vec3d& pos, float angle, Vec3d& posOffset,
                                     float& angleOffset) const;
        bool getInitialAnchorTransform(const Bind& bind, Transform3d& out) const;
        bool computeInitialBoundTransform(const Bind& bind, const Vec3d& posOffset, float angleOffset, Vec3d& pos,
                                          float& angle) const;
        bool computeInitialOffsetsFromWorld(const Bind& bind, const Vec3d& pos, float angle, Vec3d& posOffset,
                                            float& angleOffset) const;
        /// 1 when the owner has no alpha to give.
        float getParentAlpha(const Bind& bind) const;

    private:
        Actor* m_owner = nullptr; // not owned: the actor holding this handler
        ChildList m_children;
    };
}
