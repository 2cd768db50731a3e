#include "world/World.h"

#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"

namespace TYG
{
    World::ActivationNotifier World::s_activationNotifier = nullptr;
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
            m_stepObjects.clear();
            root->collectPickables(m_stepObjects, true);
            root->markFinalizedLoad();
            m_stepCursor = 0;
        }

        uint32_t done = 0;
        while (m_stepCursor < m_stepObjects.size() && done < kStepObjectCount)
        {
            Pickable* object = m_stepObjects[m_stepCursor++];
            if (object->isDestructionRequested())
                continue;
            object->finalizeLoadStep();
            ++done;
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
        if (s_activationNotifier != nullptr)
            s_activationNotifier(this, activated);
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
            m_stepObjects.clear();
            root->collectPickables(m_stepObjects, false);
            if (!activate)
            {
                root->deactivateObjects();
                root->markInactive();
            }
            m_stepCursor = 0;
        }

        uint32_t done = 0;
        while (m_stepCursor < m_stepObjects.size() && done < kStepObjectCount)
        {
            Pickable* object = m_stepObjects[m_stepCursor++];
            if (object->isDestructionRequested())
                continue;
            if (activate)
                object->onSceneActiveStep();
            else
                object->onSceneInactiveStep();
            ++done;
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
            m_stepObjects.clear();
            root->collectPickables(m_stepObjects, false);
            root->resetFinalizedLoad();
            m_stepCursor = 0;
        }

        // Destruction-requested objects hold resources too: none is passed over here.
        uint32_t done = 0;
        while (m_stepCursor < m_stepObjects.size() && done < kStepObjectCount)
        {
            m_stepObjects[m_stepCursor++]->unloadResourcesStep();
            ++done;
        }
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
}
