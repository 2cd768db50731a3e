#include "animation/BasicIKComponent.h"

#include "animation/AnimLightComponent.h"
#include "animation/AnimMeshScene.h"
#include "animation/AnimSkeleton.h"
#include "animation/RenderSimpleAnimComponent.h"
#include "core/math/Angle.h"
#include "core/math/Matrix44.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "render/TYG_Mesh.h"
#include "world/Actor.h"

namespace TYG
{
    namespace
    {
        /// Normalised, or (0, 0) for a vector too short to give a direction.
        Vec2d normalized(Vec2d v)
        {
            v.normalize();
            return v;
        }

        bool isDirection(const Vec2d& v) { return v.x() != 0.0f || v.y() != 0.0f; }

        /// The angle that turns from onto to; current when either has no direction, so that a
        /// target on a pivot leaves the bone as it is rather than snapping it to 0.
        float angleOnto(const Vec2d& from, const Vec2d& to, float current)
        {
            return isDirection(from) && isDirection(to) ? GetAngleBTWNormalized(from, to) : current;
        }

        /// Turns the bone the shorter way until the x axis, turned by its angle, points along dir.
        void turnTowards(AnimBoneDyn& bone, const Vec2d& dir)
        {
            bone.m_angle += canonizeAngle(angleOnto(Vec2d::XAxis, dir, bone.m_angle) - bone.m_angle);
            Vec2d::CosSin(bone.m_cosSin, bone.m_angle);
        }

        /// The point as a row vector (w = 1) times the inverse of the matrix, x and y kept.
        Vec2d intoMesh(const simd_tyg::Matrix44& matrix, const Vec2d& point, float z)
        {
            simd_tyg::Matrix44 inverse;
            // A singular matrix gives the identity: the point is then taken as it is.
            simd_tyg::Matrix44::inverse(inverse, matrix);
            const float x = point.x() * inverse.get(0, 0) + point.y() * inverse.get(1, 0) + z * inverse.get(2, 0) + inverse.get(3, 0);
            const float y = point.x() * inverse.get(0, 1) + point.y() * inverse.get(1, 1) + z * inverse.get(2, 1) + inverse.get(3, 1);
            return Vec2d(x, y);
        }

        bool isBone(const AnimInfo::BoneList& bones, int32_t index)
        {
            return index >= 0 && static_cast<uint32_t>(index) < bones.size();
        }
    }

    void BasicIKComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    void BasicIKComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        const Actor* actor = GetActor();
        m_animLight = actor != nullptr ? actor->GetComponent<AnimLightComponent>() : nullptr;
        m_renderSimpleAnim = actor != nullptr ? actor->GetComponent<RenderSimpleAnimComponent>() : nullptr;
        const auto* componentTemplate = getTemplateAs<BasicIKComponent_Template>();
        m_targets.resize(componentTemplate != nullptr ? componentTemplate->getBones().size() : 0);
    }

    void BasicIKComponent::onPostResourceLoaded()
    {
        const auto* componentTemplate = getTemplateAs<BasicIKComponent_Template>();
        if (m_animLight == nullptr || componentTemplate == nullptr)
            return;
        const BasicIKComponent_Template::BoneList& names = componentTemplate->getBones();
        for (uint32_t i = 0; i < names.size() && i < m_targets.size(); ++i)
        {
            TargetIK& target = m_targets[i];
            target.boneIndex = m_animLight->getBoneIndex(names[i]);
            target.process = componentTemplate->getDefaultProcess();
            if (target.boneIndex < 0)
            {
                m_errorText.setTextFormat("Animation has no bone %s", names[i].getDebugString().cStr());
                return;
            }
        }
    }

    void BasicIKComponent::setTarget(int index, const Vec2d& point)
    {
        if (index < 0 || static_cast<uint32_t>(index) >= m_targets.size())
            return;
        m_targets[static_cast<uint32_t>(index)].target = point;
        m_targets[static_cast<uint32_t>(index)].process = true;
    }

    void BasicIKComponent::setTargetSign(int index, uint32_t sign)
    {
        if (index >= 0 && static_cast<uint32_t>(index) < m_targets.size())
            m_targets[static_cast<uint32_t>(index)].sign = sign;
    }

    void BasicIKComponent::setProcessTarget(int index, bool process)
    {
        if (index >= 0 && static_cast<uint32_t>(index) < m_targets.size())
            m_targets[static_cast<uint32_t>(index)].process = process;
    }

    void BasicIKComponent::setBoneAngle(const StringID& bone, float angle)
    {
        for (BoneAngle& entry : m_boneAngles)
        {
            if (entry.bone == bone)
            {
                entry.angle = angle;
                return;
            }
        }
        const int32_t index = m_animLight != nullptr ? m_animLight->getBoneIndex(bone) : -1;
        if (index >= 0)
            m_boneAngles.push_back(BoneAngle{bone, index, angle});
    }

    void BasicIKComponent::Update(float dt)
    {
        SuperClass::Update(dt);
        if (m_animLight == nullptr)
            return;
        m_animLight->setIsBoneModification(true);
        AnimMeshScene* scene = m_animLight->getAnimMeshScene();
        // Without a scene there are no bones to edit.
        const bool changed = scene != nullptr && editBones(scene->getAnimInfo());
        if (m_renderSimpleAnim != nullptr)
            m_renderSimpleAnim->setComputeLocalToGlobal(changed);
        m_animLight->setIsBoneModificationLocal(changed);
    }

    bool BasicIKComponent::editBones(AnimInfo& info)
    {
        AnimInfo::BoneList& bones = info.getWorkingBoneList();

        bool changed = false;
        for (const TargetIK& target : m_targets)
        {
            // A target whose bone was not found has nothing to move.
            if (!target.process || !isBone(bones, target.boneIndex))
                continue;
            if (!changed)
            {
                // Back from draw space to animation space, where the solve works.
                for (AnimBoneDyn& bone : bones)
                    bone.m_pos.set(bone.m_pos.x(), 1.0f - bone.m_pos.y());
            }
            solve(target);
            changed = true;
        }

        if (!m_boneAngles.empty())
        {
            if (changed)
            {
                // The forced angles below read global angles: rebuild them from the solved locals.
                info.m_globalData.clear();
                info.anchorRoot(true);
                changed = false;
            }
            const float actorAngle = GetActor() != nullptr ? GetActor()->getAngle() : 0.0f;
            for (const BoneAngle& forced : m_boneAngles)
            {
                if (!isBone(bones, forced.boneIndex))
                    continue;
                AnimBoneDyn& bone = bones[static_cast<uint32_t>(forced.boneIndex)];
                // Global angles are not refreshed inside the loop: each reads the pose before it.
                bone.m_localAngle = forced.angle - actorAngle - bone.m_angle + bone.m_localAngle;
                changed = true;
            }
        }
        return changed;
    }

    void BasicIKComponent::solve(const TargetIK& target)
    {
        AnimMeshScene* scene = m_animLight->getAnimMeshScene();
        AnimInfo::BoneList& bones = scene->getAnimInfo().getWorkingBoneList();
        const AnimSkeleton* skeleton = m_animLight->getSubAnimSet()->getSkeleton();
        if (skeleton == nullptr)
            return;
        const AnimBone* endBone = skeleton->getBone(target.boneIndex);
        if (endBone == nullptr)
            return;

        const float depth = GetActor() != nullptr ? GetActor()->getDepth() : 0.0f;
        const TYG_Mesh* mesh = scene->getFirstMesh();
        Vec2d t = mesh != nullptr ? intoMesh(mesh->getMatrix(), target.target, depth) : target.target;
        t.y() = 1.0f - t.y();

        AnimBoneDyn& end = bones[static_cast<uint32_t>(target.boneIndex)];
        const AnimBone* parentBone = endBone->getParent();
        if (parentBone == nullptr)
        {
            // One bone: it points at the target and moves so that its end lies on it. The root
            // gets its local position back when the pose is rebuilt, so it only turns.
            turnTowards(end, normalized(t - end.m_pos));
            end.m_localPos = t - end.GetLocalEnd();
            end.m_localAngle = end.m_angle;
            return;
        }
        if (!isBone(bones, parentBone->getIndex()))
            return;
        AnimBoneDyn& upper = bones[static_cast<uint32_t>(parentBone->getIndex())];

        const Vec2d g = end.m_localPos * upper.m_scale;
        const float l1 = g.norm();          // shoulder to elbow
        const float l2 = end.m_scale.x();   // elbow to tip
        const Vec2d gDir = normalized(g);

        // The intersection divides by the centres' difference in its second coordinate: give it
        // the larger of the two differences.
        Vec2d s1;
        Vec2d s2;
        bool met;
        if (f32_Abs(upper.m_pos.y() - t.y()) >= f32_Abs(upper.m_pos.x() - t.x()))
        {
            met = getCircleIntersections(s1, s2, upper.m_pos.x(), upper.m_pos.y(), l1, t.x(), t.y(), l2);
        }
        else
        {
            met = getCircleIntersections(s1, s2, upper.m_pos.y(), upper.m_pos.x(), l1, t.y(), t.x(), l2);
            if (met)
            {
                s1.set(s1.y(), s1.x());
                s2.set(s2.y(), s2.x());
            }
        }

        if (met)
        {
            const float a1 = angleOnto(gDir, normalized(s1 - upper.m_pos), upper.m_angle);
            const float a2 = angleOnto(gDir, normalized(s2 - upper.m_pos), upper.m_angle);
            Vec2d elbow;
            float upperAngle;
            if (target.sign == 0)
            {
                // The bend nearest the current pose; a tie (touching circles) takes s2.
                const float d1 = canonizeAngle(a1 - upper.m_angle);
                const float d2 = canonizeAngle(a2 - upper.m_angle);
                const bool first = f32_Abs(d1) < f32_Abs(d2);
                elbow = first ? s1 : s2;
                upperAngle = upper.m_angle + (first ? d1 : d2);
            }
            else
            {
                elbow = s1;
                upperAngle = upper.m_angle + canonizeAngle(a1 - upper.m_angle);
                const float endAngle =
                    end.m_angle + canonizeAngle(angleOnto(Vec2d::XAxis, normalized(t - s1), end.m_angle) - end.m_angle);
                const float bend = canonizeAngle(endAngle - upperAngle);
                if ((bend > 0.0f && (target.sign & 2u) != 0) || (bend < 0.0f && (target.sign & 1u) != 0))
                {
                    elbow = s2;
                    upperAngle = upper.m_angle + canonizeAngle(a2 - upper.m_angle);
                }
            }
            end.m_pos = elbow;
            upper.m_angle = upperAngle;
            Vec2d::CosSin(upper.m_cosSin, upper.m_angle);
            turnTowards(end, normalized(t - end.m_pos));
        }
        else
        {
            // Out of reach (or too near): the chain straightens on the line from the target to
            // the shoulder. A target on the shoulder gives no line; the chain's own upper bone does.
            Vec2d u = normalized(upper.m_pos - t);
            if (!isDirection(u))
                u = normalized(upper.m_pos - end.m_pos);
            end.m_pos = t + u * l2;
            turnTowards(end, normalized(t - end.m_pos));
            upper.m_pos = end.m_pos + u * l1;
            upper.m_angle +=
                canonizeAngle(angleOnto(gDir, normalized(end.m_pos - upper.m_pos), upper.m_angle) - upper.m_angle);
            Vec2d::CosSin(upper.m_cosSin, upper.m_angle);
        }

        // Only the local angles of a two-bone chain change; its local positions stay.
        const AnimBone* grandParent = parentBone->getParent();
        upper.m_localAngle = grandParent != nullptr && isBone(bones, grandParent->getIndex())
                                 ? upper.m_angle - bones[static_cast<uint32_t>(grandParent->getIndex())].m_angle
                                 : upper.m_angle;
        end.m_localAngle = end.m_angle - upper.m_angle;
    }

    void BasicIKComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->Serialize(nullptr, m_bones, flags);
        serializer->SerializeField(nullptr, m_defaultProcess, flags);
    }

    ActorComponent* BasicIKComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) BasicIKComponent;
    }
}
