#include "world/World.h"

#include "application/Singletons.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "frieze/Frise.h"
#include "game_management/GameManager.h"
#include "world/ActorsManager.h"
#include "world/Bind.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kCheckpointReadFlags = 0x04;

        /// A holder without a parent bind goes back to its world initial transform, unnotified
        /// for position and angle. Scale and flip have no silent setters and notify (only when
        /// they differ).
        void placeHolderAtInitial(SubSceneActor& holder)
        {
            Vec3d pos;
            float angle = 0.0f;
            bool flip = false;
            Vec2d scale;
            holder.getWorldInitialTransform(pos, angle, flip, scale);
            holder.setPosAndAngleSilently(pos, angle);
            holder.setScale(scale);
            holder.setIsFlipped(flip);
        }

        /// The frieze's checkpoint from its actors-manager entry; an empty archive reads nothing.
        void restoreFriezeCheckpoint(Frise& frieze)
        {
            ActorsManager* manager = Singletons::get() != nullptr ? Singletons::get()->getActorsManager() : nullptr;
            ActorsManager::FriseDataContainer* container = manager != nullptr ? manager->getFriseDataContainer(&frieze) : nullptr;
            ArchiveMemory* archive = container != nullptr ? container->m_archive : nullptr;
            if (archive == nullptr || archive->getSize() == 0)
                return;
            archive->rewindForReading();
            CSerializerObjectBinary serializer;
            serializer.Init(archive, false);
            frieze.Serialize(&serializer, kCheckpointReadFlags);
        }
    }

    World::FriezeConnector World::s_friezeConnector = nullptr;

    World::World() = default;

    World::~World()
    {
        // Scenes of sub-scene actors go with their holders, which go with the root scene: detach
        // every scene first so that none of them reaches back into a list being torn down.
        Scene* root = getFirstScene();
        if (root != nullptr && root->getSubSceneActorHolder() != nullptr)
            root = nullptr;
        for (uint32_t i = 0; i < m_scenes.size(); ++i)
        {
            if (m_scenes[i]->getWorld() == this)
                m_scenes[i]->setWorld(nullptr);
        }
        m_scenes.clear();
        delete root;
        // The last unload step gave the handle back already: the base must not free it again.
        if (hasFlag(kFlagRefReleased))
            invalidateRef();
    }

    void World::addScene(Scene* scene)
    {
        if (scene == nullptr || m_scenes.find(scene) >= 0)
            return;
        m_scenes.push_back(scene);
        scene->setWorld(this);
        if (m_scenes.size() == 1)
            m_name = scene->getUniqueName();

        // A nested scene is brought to its holder's state by the holder.
        if (scene->getSubSceneActorHolder() != nullptr)
            return;
        if (isOnLoaded() && !scene->isOnLoaded())
        {
            scene->onLoaded();
            if (isFinalizedLoad())
                scene->onFinalizeLoad();
        }
        if (scene->isActive() != isActive())
        {
            if (isActive())
                scene->onSceneActive();
            else
            {
                scene->deactivateObjects();
                scene->onSceneInactive();
            }
        }
    }

    void World::removeScene(Scene* scene)
    {
        const int32_t index = m_scenes.find(scene);
        if (index < 0)
            return;
        m_scenes.eraseKeepOrder(static_cast<uint32_t>(index));
        if (scene->getWorld() == this)
            scene->setWorld(nullptr);
    }

    void World::onLoaded()
    {
        if (!isOnLoaded())
        {
            if (Scene* root = getFirstScene())
                root->onLoaded();
            setFlag(kFlagLoaded, true);
        }
        connectFriezes();
    }

    void World::connectFriezes()
    {
        Scene* root = getFirstScene();
        if (root == nullptr)
            return;
        vector<Frise*> friezes;
        root->collectFriezesRecursive(friezes);
        Frise::connectPolylines(friezes);
        if (s_friezeConnector != nullptr)
            s_friezeConnector(this, friezes);
    }

    void World::finalizeLoad()
    {
        while (isStepRunning())
            stepFinalizeLoad();
        if (isFinalizedLoad())
            return;
        if (Scene* root = getFirstScene())
            root->onFinalizeLoad();
        setFlag(kFlagFinalized, true);
    }

    void World::endStep()
    {
        m_stepObjects.clear();
        m_stepSubSceneActors.clear();
        m_stepCursor = kNoStep;
    }

    void World::beginStep(Scene& root, bool serializableOnly)
    {
        m_stepObjects.clear();
        root.collectPickables(m_stepObjects, serializableOnly);
        m_stepCursor = 0;
    }

    Pickable* World::nextStepObject(bool skipDestructionRequested, uint32_t& done)
    {
        while (m_stepCursor < m_stepObjects.size() && done < kStepObjectCount)
        {
            Pickable* object = m_stepObjects[m_stepCursor++];
            if (skipDestructionRequested && object->isDestructionRequested())
                continue;
            ++done;
            return object;
        }
        return nullptr;
    }

    void World::stepFinalizeLoad()
    {
        if (isFinalizedLoad())
            return;
        if (!isStepRunning())
        {
            Scene* root = getFirstScene();
            if (root == nullptr)
            {
                setFlag(kFlagFinalized, true);
                return;
            }
            beginStep(*root, true);
            root->markFinalizedLoad();
        }

        uint32_t done = 0;
        while (Pickable* object = nextStepObject(true, done))
        {
            object->finalizeLoadStep();
            if (SubSceneActor* holder = object->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic()))
                m_stepSubSceneActors.push_back(holder);
        }
        if (m_stepCursor < m_stepObjects.size())
            return;

        // Innermost holders come last in the list: refreshing backwards lets outer boxes see them.
        for (uint64_t i = m_stepSubSceneActors.size(); i > 0; --i)
            m_stepSubSceneActors[i - 1]->updateSubSceneBounds();
        endStep();
        setFlag(kFlagFinalized, true);
    }

    void World::notifyActivation(bool activated)
    {
        GameManager* game = GameManager::get();
        if (game == nullptr)
            return;
        if (activated)
            game->notifyWorldActivated(this);
        else
            game->notifyWorldDeactivated(this);
    }

    void World::setActive(bool active)
    {
        while (isStepRunning())
            stepActivation(!isActive());
        if (isActive() == active)
            return;
        setFlag(kFlagActive, active);
        Scene* root = getFirstScene();
        if (active)
        {
            if (root != nullptr)
                root->onSceneActive();
        }
        else if (root != nullptr)
        {
            root->deactivateObjects();
            root->onSceneInactive();
        }
        notifyActivation(active);
    }

    void World::stepActivation(bool activate)
    {
        if (isActive() == activate)
            return;
        Scene* root = getFirstScene();
        if (!isStepRunning())
        {
            if (root == nullptr)
            {
                setFlag(kFlagActive, activate);
                return;
            }
            beginStep(*root, false);
            if (!activate)
            {
                root->deactivateObjects();
                root->markInactive();
            }
        }

        uint32_t done = 0;
        while (Pickable* object = nextStepObject(true, done))
        {
            if (activate)
                object->onSceneActiveStep();
            else
                object->onSceneInactiveStep();
        }
        if (m_stepCursor < m_stepObjects.size())
            return;

        endStep();
        if (activate && root != nullptr)
        {
            for (uint32_t i = 0; i < m_scenes.size(); ++i)
                m_scenes[i]->markActive();
        }
        setFlag(kFlagActive, activate);
        notifyActivation(activate);
    }

    void World::stepUnloadResources()
    {
        if (!isFinalizedLoad())
            return;
        if (!isStepRunning())
        {
            Scene* root = getFirstScene();
            if (root == nullptr)
            {
                setFlag(kFlagFinalized, false);
                return;
            }
            beginStep(*root, false);
            root->resetFinalizedLoad();
        }

        // Destruction-requested objects hold resources too: none is passed over here.
        uint32_t done = 0;
        while (Pickable* object = nextStepObject(false, done))
            object->unloadResourcesStep();
        if (m_stepCursor < m_stepObjects.size())
            return;

        endStep();
        setFlag(kFlagFinalized, false);
        if (!hasFlag(kFlagRefReleased))
        {
            unregisterRef();
            setFlag(kFlagRefReleased, true);
        }
    }

    void World::destroyFirstScene()
    {
        if (!isOnLoaded())
            return;
        if (Scene* root = getFirstScene())
        {
            root->onDestroy();
            removeScene(root);
            delete root;
        }
        setFlag(kFlagLoaded, false);
    }

    void World::flushPendingUnregister()
    {
        if (getFirstScene() == nullptr)
            return;
        // A flush may delete sub-scene actors and so shrink the list: index it afresh each turn.
        for (uint32_t i = 0; i < m_scenes.size(); ++i)
            m_scenes[i]->flushPendingUnregister(false, true);
    }

    void World::setAlwaysActiveContents(bool alwaysActive)
    {
        if (alwaysActive == isAlwaysActiveContents())
            return;
        setFlag(kFlagAlwaysActiveContents, alwaysActive);
        for (uint32_t i = 0; i < m_scenes.size(); ++i)
        {
            const vector<Pickable*>& objects = m_scenes[i]->getPickableList();
            for (uint64_t j = 0; j < objects.size(); ++j)
                WorldUpdate::setPickableAlwaysActive(objects[j], alwaysActive);
        }
    }

    void World::setAllowUpdate(bool allow)
    {
        if (allow == getAllowUpdate())
            return;
        setFlag(kFlagAllowUpdate, allow);
        for (uint32_t i = 0; i < m_scenes.size(); ++i)
        {
            const vector<Pickable*>& objects = m_scenes[i]->getPickableList();
            for (uint64_t j = 0; j < objects.size(); ++j)
            {
                if (WorldUpdateElement* element = objects[j]->getWorldUpdateElement())
                    element->setAllowUpdate(allow);
            }
        }
    }

    bool World::isPhysicalReady() const
    {
        if (isSceneAsyncLoadRunning())
            return false;
        const Scene* root = getFirstScene();
        return root == nullptr || root->isPhysicalReady();
    }

    // ---------------------------------------------------------------- reset

    void World::reset(bool restore)
    {
        Scene* root = getFirstScene();
        if (root == nullptr)
            return;
        const bool wasActive = isActive();
        setActive(false);

        // Run-time objects leave first; the world manager deletes them once nothing loads them.
        root->flushPendingUnregister(true, true);
        root->destroyNonSerializableActors();

        m_resetActors.clear();
        m_resetFrises.clear();
        m_resetObjects.clear();
        const uint32_t kind = restore ? kResetKindRestore : kResetKindPlain;

        resetFirstPass(kind);
        resetSecondPass(kind);
        if (restore)
            restoreCheckpoints();

        // Innermost sub-scenes come last in the list: backwards lets outer holders see them.
        for (uint32_t i = m_scenes.size(); i > 0; --i)
        {
            if (SubSceneActor* holder = m_scenes[i - 1]->getSubSceneActorHolder())
                holder->updateSubSceneBounds();
        }

        flushPendingUnregister();
        setActive(wasActive);
        m_resetActors.clear();
        m_resetObjects.clear();
    }

    void World::resetFirstPass(uint32_t kind)
    {
        ActorHotReload record;
        // Indexed with live sizes: an object's reload may register objects or attach scenes.
        for (uint32_t s = 0; s < m_scenes.size(); ++s)
        {
            Scene* scene = m_scenes[s];
            for (uint64_t i = 0; i < scene->getPickableList().size(); ++i)
            {
                Pickable* object = scene->getPickableList()[i];
                if (SubSceneActor* holder = object->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic()))
                {
                    // A parent that dropped it from its children left the reference invalid.
                    const Bind* bind = holder->getParentBind();
                    if (bind != nullptr && !bind->m_parentRef.isValid())
                        holder->bindOnLoad(kind);
                    holder->onReload(record, kind);
                }
                else if (object->getObjectType() == eFrise)
                {
                    if (Frise* frieze = object->DynamicCast<Frise>(Frise::GetClassCRCStatic()))
                        m_resetFrises.push_back(frieze);
                }
                else if (object->getObjectType() == eActor)
                {
                    if (Actor* actor = object->DynamicCast<Actor>(Actor::GetClassCRCStatic()))
                    {
                        // Bit 2: this reset runs onLoadReset itself, once every actor is re-read.
                        Actor::fillReloadRecord(actor, record, true, true);
                        actor->onReload(record, kind);
                        actor->onLoaded(kind);
                        m_resetActors.push_back(record);
                    }
                }
                m_resetObjects.push_back(object);
            }
        }
    }

    void World::resetSecondPass(uint32_t kind)
    {
        uint64_t nextActor = 0;
        uint64_t nextFrieze = 0;
        for (uint64_t i = 0; i < m_resetObjects.size(); ++i)
        {
            Pickable* object = m_resetObjects[i];
            if (SubSceneActor* holder = object->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic()))
            {
                if (holder->getParentBind() != nullptr)
                    holder->updateFromParent();
                else
                    placeHolderAtInitial(*holder);
                holder->updateChildren(true);
            }
            else if (object->getObjectType() == eActor && object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) != nullptr)
            {
                if (nextActor >= m_resetActors.size())
                    continue;
                const ActorHotReload& record = m_resetActors[nextActor++];
                record.m_actor->onLoadReset((record.m_flags & ActorHotReload::kWasEnabled) != 0, kind);
            }
            else if (object->getObjectType() == eFrise && object->DynamicCast<Frise>(Frise::GetClassCRCStatic()) != nullptr)
            {
                if (nextFrieze >= m_resetFrises.size())
                    continue;
                // The frieze has no run-time state of its own yet: its reset is its transform.
                m_resetFrises[nextFrieze++]->resetTransformToInitial();
            }
            else
                object->resetTransformToInitial();
        }
    }

    void World::restoreCheckpoints()
    {
        for (uint64_t i = 0; i < m_resetActors.size(); ++i)
            m_resetActors[i].m_actor->restoreSnapshot();
        for (uint64_t i = 0; i < m_resetFrises.size(); ++i)
            restoreFriezeCheckpoint(*m_resetFrises[i]);
    }
}
