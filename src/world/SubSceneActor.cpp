#include "world/SubSceneActor.h"

#include "application/LogMessage.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventTeleport.h"
#include "world/Bind.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldUpdateElement.h"

namespace TYG
{
    namespace
    {
        // Embedded scenes nest through the serializer itself: bound the depth of one read so that
        // hostile data cannot run the stack out.
        thread_local uint32_t t_embeddedReadDepth = 0;

        /// Levels of scenes nested below the scene (0 when none of its holders holds one);
        /// kMaxNestingDepth + 1 once past the budget, + 2 when the scene reaches the given holder.
        uint32_t innerDepth(const Scene* scene, const SubSceneActor* loopMark, uint32_t budget)
        {
            constexpr uint32_t kTooDeep = SubSceneActor::kMaxNestingDepth + 1;
            constexpr uint32_t kLoop = SubSceneActor::kMaxNestingDepth + 2;
            uint32_t deepest = 0;
            const Scene::SubSceneActorList& holders = scene->getSubSceneActors();
            for (uint32_t i = 0; i < holders.size(); ++i)
            {
                const SubSceneActor* holder = holders[i];
                if (holder == nullptr)
                    continue;
                if (holder == loopMark)
                    return kLoop;
                if (budget == 0)
                    return kTooDeep;
                const Scene* nested = holder->getSubScene();
                if (nested == nullptr)
                    continue;
                const uint32_t below = innerDepth(nested, loopMark, budget - 1);
                if (below >= kTooDeep)
                    return below;
                deepest = deepest > below + 1 ? deepest : below + 1;
            }
            return deepest;
        }

        bool isBoundWithParentScale(Pickable* object)
        {
            Actor* actor = object->DynamicCast<Actor>(Actor::GetClassCRCStatic());
            const Bind* bind = actor != nullptr ? actor->getParentBind() : nullptr;
            return bind != nullptr && bind->m_useParentScale;
        }
    }

    SubSceneActor::~SubSceneActor()
    {
        releaseSubScene();
    }

    // ---------------------------------------------------------------- the sub-scene

    uint32_t SubSceneActor::getNestingDepth() const
    {
        uint32_t depth = 0;
        const Scene* scene = getScene();
        // Bounded: a chain that loops back on itself must not hang.
        while (scene != nullptr && depth <= kMaxNestingDepth)
        {
            const SubSceneActor* holder = scene->getSubSceneActorHolder();
            if (holder == nullptr)
                break;
            ++depth;
            scene = holder->getScene();
        }
        return depth;
    }

    bool SubSceneActor::setSubScene(Scene* scene)
    {
        return linkSubScene(scene, false);
    }

    bool SubSceneActor::attachSubScene(Scene* scene)
    {
        return linkSubScene(scene, scene != nullptr);
    }

    bool SubSceneActor::linkSubScene(Scene* scene, bool owned)
    {
        if (scene != m_subScene)
        {
            if (scene != nullptr)
            {
                // The scene must not already hold this holder, at any depth (it would contain
                // itself), nor nest deeper than the limit once placed here.
                bool loops = false;
                // Bounded: links made around this class could still form a loop of their own.
                uint32_t steps = 0;
                for (const Scene* around = getScene(); around != nullptr && steps <= kMaxNestingDepth; ++steps)
                {
                    if (around == scene)
                    {
                        loops = true;
                        break;
                    }
                    const SubSceneActor* holder = around->getSubSceneActorHolder();
                    around = holder != nullptr && holder != this ? holder->getScene() : nullptr;
                }
                const uint32_t outer = getNestingDepth();
                const uint32_t inner = loops ? kMaxNestingDepth + 2 : innerDepth(scene, this, kMaxNestingDepth);
                if (loops || outer + 1 + inner > kMaxNestingDepth)
                {
                    String8 path;
                    scene->getPath().getString(path);
                    logMessage("SubSceneActor '%s': sub-scene '%s' refused (%s)", getUserFriendly().cStr(), path.cStr(),
                               inner == kMaxNestingDepth + 2 ? "it contains its holder" : "nested too deep");
                    releaseSubScene();
                    return false;
                }
            }
            releaseSubScene();
        }
        if (scene == nullptr)
            return true;

        m_ownsSubScene = m_ownsSubScene || owned;
        m_subScenePath = scene->getPath();
        m_subScene = scene;
        scene->setSubSceneActorHolder(this);
        if (World* world = getWorld())
        {
            bool listed = false;
            for (uint32_t i = 0; i < world->getSceneCount() && !listed; ++i)
                listed = world->getSceneAt(i) == scene;
            if (!listed)
            {
                world->addScene(scene);
                m_addedSceneToWorld = true;
            }
        }
        if (getScene() == nullptr)
            return true;

        if (isOnLoadedDone() && !scene->isOnLoaded())
            scene->onLoaded();
        if (isOnFinalizeLoadedDone() && !scene->isFinalizedLoad())
            scene->onFinalizeLoad();
        if (getIsSceneActive() != scene->isActive())
        {
            if (getIsSceneActive())
                scene->onSceneActive();
            else
            {
                scene->deactivateObjects();
                scene->onSceneInactive();
            }
        }
        return true;
    }

    void SubSceneActor::releaseSubScene()
    {
        Scene* scene = m_subScene;
        const bool owned = m_ownsSubScene;
        const bool addedToWorld = m_addedSceneToWorld;
        m_subScene = nullptr;
        m_ownsSubScene = false;
        m_addedSceneToWorld = false;
        if (scene == nullptr)
            return;
        if (!owned)
        {
            // Somebody else's scene: only the link goes, and the world entry the link made.
            if (scene->getSubSceneActorHolder() == this)
                scene->setSubSceneActorHolder(nullptr);
            if (addedToWorld && scene->getWorld() != nullptr)
                scene->getWorld()->removeScene(scene);
            return;
        }
        scene->onDestroy();
        scene->setSubSceneActorHolder(nullptr);
        // A scene read in place lives in the holder's block: only its destructor runs.
        if (isLoadedInPlace())
            scene->~Scene();
        else
            delete scene;
    }

    bool SubSceneActor::isInsideSinglePiece() const
    {
        const Scene* scene = getScene();
        for (uint32_t depth = 0; scene != nullptr && depth <= kMaxNestingDepth; ++depth)
        {
            const SubSceneActor* holder = scene->getSubSceneActorHolder();
            if (holder == nullptr)
                return false;
            if (holder->isSinglePiece())
                return true;
            scene = holder->getScene();
        }
        return false;
    }

    uint32_t SubSceneActor::getViewMask() const
    {
        static constexpr uint32_t kMasks[kViewModeCount] = {3u, 5u, 0xFFFFFFFFu, 2u, 4u, 1u};
        return m_viewMode < kViewModeCount ? kMasks[m_viewMode] : 0xFFFFFFFFu;
    }

    void SubSceneActor::applyViewMask(Pickable* object, bool force)
    {
        if (object == nullptr || object->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
            return;
        WorldUpdateElement* element = object->getWorldUpdateElement();
        if (element == nullptr)
            return;
        // Without force, a mask that something else already narrowed is kept.
        if (!force && element->getViewMask() != 0xFFFFFFFFu)
            return;
        element->setViewMask(getViewMask());
    }

    void SubSceneActor::updateSubSceneBounds()
    {
        AABB3d box(getPos());
        if (m_subScene != nullptr)
        {
            const Scene::PickableList& objects = m_subScene->getPickableList();
            for (uint32_t i = 0; i < objects.size(); ++i)
                box.grow(objects[i]->getAABB3d());
        }
        setAABB3d(box);
        m_subSceneBounds = box;
    }

    void SubSceneActor::destroySpawnedInSubScene()
    {
        if (m_subScene != nullptr)
            m_subScene->destroyNonSerializableActors();
    }

    // ---------------------------------------------------------------- serialization

    void SubSceneActor::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(Actor::GetClassNameStatic());
        Actor::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(Actor::GetClassNameStatic());

        const bool reading = serializer->isReading();
        serializer->SerializeField("subScenePath", m_subScenePath);
        serializer->SerializeField("isSceneEmbeded", m_isSceneEmbeded);
        serializer->SerializeField("isSinglePiece", m_isSinglePiece);
        serializer->SerializeField("isSpawnedHolder", m_isSpawnedHolder);
        serializer->SerializeField("tailFlag", m_tailFlag);
        int32_t viewMode = static_cast<int32_t>(m_viewMode);
        serializer->serializeEnumBegin("viewMode", viewMode);
        static const char* const kViewModeNames[kViewModeCount] = {"mask3", "mask5", "all", "mask2", "mask4", "mask1"};
        for (uint32_t i = 0; i < kViewModeCount; ++i)
            serializer->serializeEnumValue(i, kViewModeNames[i]);
        serializer->serializeEnumEnd();
        if (reading)
            m_viewMode = viewMode >= 0 && viewMode < static_cast<int32_t>(kViewModeCount) ? static_cast<uint32_t>(viewMode)
                                                                                          : static_cast<uint32_t>(kViewModeAll);

        if (serializer->isFlagged(flags, 0xC0u) && m_isSceneEmbeded)
        {
            if (!reading)
            {
                Scene* scene = m_subScene;
                serializer->SerializeObject("subScene", scene, flags);
            }
            else if (t_embeddedReadDepth >= kMaxNestingDepth)
            {
                logMessage("SubSceneActor '%s': embedded scenes nested too deep", getUserFriendly().cStr());
                serializer->setError();
            }
            else
            {
                // Read into a fresh pointer: the serializer frees what it is handed on an absent flag.
                Scene* scene = nullptr;
                ++t_embeddedReadDepth;
                serializer->SerializeObject("subScene", scene, flags);
                --t_embeddedReadDepth;
                if (scene != nullptr)
                {
                    releaseSubScene();
                    m_subScene = scene;
                    m_ownsSubScene = true;
                    scene->setSubSceneActorHolder(this);
                }
            }
        }

        if (serializer->isFlagged(flags, 0x30u))
        {
            Bind* bind = reading ? nullptr : getDataBind();
            serializer->SerializeObject("bind", bind, flags);
            if (reading)
                setDataBind(bind); // absent in the data: unbound
            String8 name = getUserFriendly();
            serializer->SerializeField("userFriendly", name);
            if (reading)
                setUserFriendly(name);
        }
    }

    // ---------------------------------------------------------------- lifecycle

    void SubSceneActor::onLoaded(uint32_t hotReloadKind)
    {
        Actor::onLoaded(hotReloadKind);
        setUpdateGroup(0);
        if (m_subScene != nullptr)
        {
            linkSubScene(m_subScene, false);
            if (m_subScene != nullptr)
                m_subScene->refreshActorSnapshots();
        }
        updateSubSceneBounds();
    }

    void SubSceneActor::onFinalizeLoad(bool hotReload)
    {
        Actor::onFinalizeLoad(hotReload);
        if (m_subScene != nullptr && !m_subScene->isFinalizedLoad())
            m_subScene->onFinalizeLoad();
        updateSubSceneBounds();
    }

    void SubSceneActor::finalizeLoadStep()
    {
        Actor::onFinalizeLoad(false);
        if (m_subScene != nullptr && !m_subScene->isFinalizedLoad())
            m_subScene->markFinalizedLoad();
    }

    void SubSceneActor::unloadResources(bool hotReload)
    {
        Actor::unloadResources(hotReload);
        if (m_subScene != nullptr)
            m_subScene->unloadResources();
    }

    void SubSceneActor::unloadResourcesStep()
    {
        Actor::unloadResources(false);
        if (m_subScene != nullptr)
            m_subScene->resetFinalizedLoad();
    }

    void SubSceneActor::onLoadReset(bool /*enable*/, uint32_t /*kind*/) {}

    void SubSceneActor::onDestroy(bool hotReload)
    {
        Actor::onDestroy(hotReload);
        releaseSubScene();
    }

    void SubSceneActor::update(float dt)
    {
        Actor::update(dt);
        if (m_isSinglePiece)
            updateSubSceneBounds();
        growAABB3d(m_subSceneBounds);
    }

    void SubSceneActor::onSceneActive()
    {
        Actor::onSceneActive();
        if (m_subScene != nullptr)
            m_subScene->onSceneActive();
        requestLoading();
    }

    void SubSceneActor::onSceneActiveStep()
    {
        Actor::onSceneActive();
        requestLoading();
    }

    void SubSceneActor::onSceneInactive()
    {
        Actor::onSceneInactive();
        if (m_subScene != nullptr)
            m_subScene->onSceneInactive();
        releaseLoading();
    }

    void SubSceneActor::onSceneInactiveStep()
    {
        Actor::onSceneInactive();
        if (m_subScene != nullptr)
            m_subScene->markInactive();
        releaseLoading();
    }

    void SubSceneActor::onReload(ActorHotReload& /*record*/, uint32_t /*hotReloadKind*/)
    {
        // The holder keeps its scene and its data: it is only placed again and re-reads the pause.
        updateFromParent();
        updateChildren(true);
        updateEnabledFromPause();
    }

    // ---------------------------------------------------------------- events

    void SubSceneActor::onEvent(Event* event)
    {
        Actor::onEvent(event);
        if (m_subScene == nullptr || event == nullptr)
            return;
        if (event->IsClassCRC(EventTeleport::GetClassCRCStatic()))
        {
            teleportSubScene(event);
            return;
        }
        const Scene::PickableList& objects = m_subScene->getPickableList();
        for (uint32_t i = 0; i < objects.size(); ++i)
            objects[i]->onEvent(event);
    }

    void SubSceneActor::teleportSubScene(Event* event)
    {
        EventTeleport copy(*static_cast<EventTeleport*>(event));
        const Scene::PickableList& objects = m_subScene->getPickableList();
        const uint32_t count = objects.size();
        const Vec2d holderScale = getScale();
        for (uint32_t i = 0; i < count && i < objects.size(); ++i)
        {
            Pickable* object = objects[i];
            Actor* actor = object->DynamicCast<Actor>(Actor::GetClassCRCStatic());
            // A bound actor's initial place hangs on its parent; the others' on this holder.
            if (actor != nullptr && actor->getParentBind() != nullptr)
            {
                copy.setPos(actor->computeWorldInitialPos(true));
                copy.setAngle(actor->computeWorldInitialAngle(true));
            }
            else
            {
                const Vec3d local = object->getLocalInitialPos();
                Vec2d xy(local.x(), local.y());
                float angle = object->getLocalInitialRot();
                if (getIsFlipped())
                {
                    xy.x() = -xy.x();
                    angle = -angle;
                }
                xy = (xy * holderScale).Rotate(getAngle()) + get2DPos();
                copy.setPos(Vec3d(xy.x(), xy.y(), object->getLocalInitialZ() + getDepth()));
                copy.setAngle(angle + getAngle());
            }
            object->onEvent(&copy);
        }
    }

    // ---------------------------------------------------------------- placement

    void SubSceneActor::onPosChanged(const Vec3d& oldPos)
    {
        Actor::onPosChanged(oldPos);
        moveSubScene(getPos() - oldPos);
    }

    void SubSceneActor::onDepthChanged(float oldZ)
    {
        Actor::onDepthChanged(oldZ);
        moveSubScene(Vec3d(0.0f, 0.0f, getDepth() - oldZ));
    }

    void SubSceneActor::onAngleChanged(float oldAngle)
    {
        rotateSubScene(nullptr, getAngle() - oldAngle);
    }

    void SubSceneActor::onPosAngleChanged(const Vec3d& oldPos, float oldAngle)
    {
        Actor::onPosAngleChanged(oldPos, oldAngle);
        moveAndRotateSubScene(getPos() - oldPos, getAngle() - oldAngle);
    }

    void SubSceneActor::onScaleChanged(const Vec2d& oldScale)
    {
        Actor::onScaleChanged(oldScale);
        scaleSubScene(getScale() - oldScale);
    }

    void SubSceneActor::onFlipChanged()
    {
        Actor::onFlipChanged();
        flipSubScene();
    }

    void SubSceneActor::moveSubScene(const Vec3d& delta)
    {
        if (m_subScene == nullptr || (delta.x() == 0.0f && delta.y() == 0.0f && delta.z() == 0.0f))
            return;
        const Scene::PickableList& objects = m_subScene->getPickableList();
        for (uint32_t i = 0; i < objects.size(); ++i)
            objects[i]->setPos(objects[i]->getPos() + delta);
    }

    void SubSceneActor::rotateSubScene(const Vec3d* pivot, float deltaAngle)
    {
        if (m_subScene == nullptr || deltaAngle == 0.0f)
            return;
        const Vec3d center = pivot != nullptr ? *pivot : getPos();
        const Scene::PickableList& objects = m_subScene->getPickableList();
        for (uint32_t i = 0; i < objects.size(); ++i)
        {
            Pickable* object = objects[i];
            const Vec3d p = object->getPos();
            const Vec2d v = Vec2d(p.x() - center.x(), p.y() - center.y()).Rotate(deltaAngle);
            object->setPosAndAngle(Vec3d(v.x() + center.x(), v.y() + center.y(), p.z()), object->getAngle() + deltaAngle);
        }
    }

    void SubSceneActor::moveAndRotateSubScene(const Vec3d& deltaPos, float deltaAngle)
    {
        if (m_subScene == nullptr)
            return;
        const Vec3d pivot = getPos() - deltaPos;
        const Scene::PickableList& objects = m_subScene->getPickableList();
        for (uint32_t i = 0; i < objects.size(); ++i)
        {
            Pickable* object = objects[i];
            const Vec3d p = object->getPos();
            const Vec2d v = Vec2d(p.x() - pivot.x(), p.y() - pivot.y()).Rotate(deltaAngle);
            object->setPosAndAngle(Vec3d(v.x() + pivot.x() + deltaPos.x(), v.y() + pivot.y() + deltaPos.y(), p.z() + deltaPos.z()),
                                   object->getAngle() + deltaAngle);
        }
    }

    SubSceneActor::CollapsedObject* SubSceneActor::findCollapsed(const Pickable* object)
    {
        for (uint32_t i = 0; i < m_collapsed.size(); ++i)
        {
            if (m_collapsed[i].object == object && m_collapsed[i].ref == object->getRef())
                return &m_collapsed[i];
        }
        return nullptr;
    }

    void SubSceneActor::scaleSubScene(const Vec2d& scaleChange)
    {
        if (m_subScene == nullptr || (scaleChange.x() == 0.0f && scaleChange.y() == 0.0f))
            return;
        const Vec2d current = getScale();
        const Vec2d old = current - scaleChange;
        const bool collapsing[2] = {old.x() != 0.0f && current.x() == 0.0f, old.y() != 0.0f && current.y() == 0.0f};
        // An axis coming back from 0 is measured against what it flattened; one that was 0 before
        // this holder recorded anything has nothing to restore and is left as it is.
        const bool restoring[2] = {old.x() == 0.0f && current.x() != 0.0f && m_collapseBase.x() != 0.0f,
                                   old.y() == 0.0f && current.y() != 0.0f && m_collapseBase.y() != 0.0f};
        const Vec2d factor(old.x() != 0.0f ? current.x() / old.x() : 1.0f, old.y() != 0.0f ? current.y() / old.y() : 1.0f);
        const Vec2d restoreFactor(restoring[0] ? current.x() / m_collapseBase.x() : 1.0f,
                                  restoring[1] ? current.y() / m_collapseBase.y() : 1.0f);

        const Vec2d holderPos = get2DPos();
        const bool flipped = getIsFlipped();
        const float angle = getAngle();
        const Scene::PickableList& objects = m_subScene->getPickableList();
        for (uint32_t i = 0; i < objects.size(); ++i)
        {
            Pickable* object = objects[i];
            if (isBoundWithParentScale(object))
                continue;
            // The offset in the holder's frame without its scale: rotation and flip only.
            Vec2d offset = (object->get2DPos() - holderPos).Rotate(-angle);
            if (flipped)
                offset.x() = -offset.x();
            Vec2d scale = object->getScale();

            if (collapsing[0] || collapsing[1])
            {
                CollapsedObject* entry = findCollapsed(object);
                if (entry == nullptr)
                {
                    m_collapsed.push_back({object, object->getRef(), offset, scale});
                    entry = &m_collapsed[m_collapsed.size() - 1];
                }
                if (collapsing[0])
                {
                    entry->offset.x() = offset.x();
                    entry->scale.x() = scale.x();
                }
                if (collapsing[1])
                {
                    entry->offset.y() = offset.y();
                    entry->scale.y() = scale.y();
                }
            }
            offset = offset * factor;
            scale = scale * factor;
            if (restoring[0] || restoring[1])
            {
                if (const CollapsedObject* entry = findCollapsed(object))
                {
                    if (restoring[0])
                    {
                        offset.x() = entry->offset.x() * restoreFactor.x();
                        scale.x() = entry->scale.x() * restoreFactor.x();
                    }
                    if (restoring[1])
                    {
                        offset.y() = entry->offset.y() * restoreFactor.y();
                        scale.y() = entry->scale.y() * restoreFactor.y();
                    }
                }
            }

            object->setScale(scale);
            if (flipped)
                offset.x() = -offset.x();
            object->set2DPos(offset.Rotate(angle) + holderPos);
        }

        if (collapsing[0])
            m_collapseBase.x() = old.x();
        if (collapsing[1])
            m_collapseBase.y() = old.y();
        if (restoring[0])
            m_collapseBase.x() = 0.0f;
        if (restoring[1])
            m_collapseBase.y() = 0.0f;
        if (m_collapseBase.x() == 0.0f && m_collapseBase.y() == 0.0f)
            m_collapsed.clear();
    }

    void SubSceneActor::flipSubScene()
    {
        if (m_subScene == nullptr)
            return;
        const Scene::PickableList& objects = m_subScene->getPickableList();
        for (uint32_t i = 0; i < objects.size(); ++i)
        {
            Pickable* object = objects[i];
            Vec3d local = object->getLocalPos();
            local.x() = -local.x();
            object->setLocalPos(local);
            object->setLocalAngle(-object->getLocalAngle());
            object->setIsFlipped(!object->getIsFlipped());
        }
    }
}
