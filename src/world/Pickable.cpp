#include "world/Pickable.h"

#include "core/math/Matrix44.h"
#include "core/math/Transform3d.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "core/template/TemplateDatabase.h"
#include "application/Singletons.h"
#include "events/EventFlip.h"
#include "events/MultiEvent.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceManager.h"
#include "render/Camera.h"
#include "render/View.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/TemplatePickable.h"
#include "world/World.h"
#include "world/WorldManager.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"

#include <cstdio>

namespace TYG
{
    namespace
    {
        constexpr float kSixteenByNine = 1.7777778f;
        constexpr float kWideScreenAspect = 1.8f;
        constexpr uint32_t kIdentityBufferBytes = 512;

        // A parent frame: where the children's local coordinates are expressed.
        struct Frame
        {
            Vec3d pos;
            float angle = 0.0f;
            bool flip = false;
            Vec2d scale = Vec2d(1.0f, 1.0f);
        };

        float divideOrZero(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

        Frame worldFrame(const World& world)
        {
            Frame f;
            f.pos = world.getPos();
            f.angle = world.getAngle();
            f.flip = world.getIsFlipped();
            f.scale = world.getScale();
            return f;
        }

        Frame currentFrame(const Pickable& p)
        {
            Frame f;
            f.pos = p.getPos();
            f.angle = p.getAngle();
            f.flip = p.getIsFlipped();
            f.scale = p.getScale();
            return f;
        }

        Frame worldInitialFrame(const Pickable& p)
        {
            Frame f;
            p.getWorldInitialTransform(f.pos, f.angle, f.flip, f.scale);
            return f;
        }

        // Local to parent: scale, flip, rotate, translate.
        void applyFrame(const Frame& f, Vec3d& pos, float& angle, bool& flip, Vec2d& scale)
        {
            Vec2d xy(pos.x(), pos.y());
            if (f.flip)
            {
                xy.x() = -xy.x();
                angle = -angle;
                flip = !flip;
            }
            xy = Vec2d(xy.x() * f.scale.x(), xy.y() * f.scale.y());
            scale = scale * f.scale;
            angle += f.angle;
            xy = xy.Rotate(f.angle) + Vec2d(f.pos.x(), f.pos.y());
            pos = Vec3d(xy.x(), xy.y(), pos.z() + f.pos.z());
        }

        // Parent to local for a position: untranslate, unrotate, unflip, unscale.
        Vec3d removeFrame(const Frame& f, const Vec3d& p)
        {
            Vec2d xy = (Vec2d(p.x(), p.y()) - Vec2d(f.pos.x(), f.pos.y())).Rotate(-f.angle);
            if (f.flip)
                xy.x() = -xy.x();
            return Vec3d(divideOrZero(xy.x(), f.scale.x()), divideOrZero(xy.y(), f.scale.y()), p.z() - f.pos.z());
        }

        Vec3d addFrame(const Frame& f, const Vec3d& p)
        {
            Vec2d xy(p.x() * f.scale.x(), p.y() * f.scale.y());
            if (f.flip)
                xy.x() = -xy.x();
            xy = xy.Rotate(f.angle);
            return Vec3d(xy.x() + f.pos.x(), xy.y() + f.pos.y(), p.z() + f.pos.z());
        }

        Pickable* holderOf(const Scene* scene)
        {
            return scene != nullptr ? static_cast<Pickable*>(scene->getSubSceneActorHolder()) : nullptr;
        }
    }

    Pickable::Pickable() = default;

    Pickable::~Pickable()
    {
        // An object deleted without onDestroy (never loaded) still gives its element back.
        if (m_worldUpdateElement != nullptr)
            if (WorldManager* manager = WorldManager::getptr())
                manager->unregisterWorldUpdateElement(this);
        // unloadResources already freed the slot: the base must not free it again.
        if (hasBit(kRefReleased))
            invalidateRef();
    }

    // ---------------------------------------------------------------- serialization

    void Pickable::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->isFlagged(flags, 0x10000u))
        {
            Vec3d pos = getPos(); // written for tools; a value read here is dropped
            serializer->serializeVec3d(nullptr, pos);
        }
        if (serializer->isFlagged(flags, 0xC3u))
        {
            serializer->serializeF32(nullptr, m_localInitialZ);
            serializer->serializeVec2d(nullptr, m_localInitialScale);
            serializer->serializeBool(nullptr, m_localInitialFlip);
            serializer->serializeVec2d(nullptr, m_scale19x9Factor);
            serializer->serializeString8(nullptr, m_userFriendly);
            serializer->Serialize(nullptr, m_updateDependencyList, flags);
            serializer->serializeBool(nullptr, m_startForcedPaused);
        }
        if (serializer->isFlagged(flags, 0xCu))
            SerializePersistent(serializer, flags);
        if (serializer->isFlagged(flags, 0xC3u) && (flags & (0x800u | 0x1000u)) == 0)
        {
            serializer->serializeVec2d(nullptr, m_localInitialPos2D);
            serializer->serializeVec2d(nullptr, m_offset19x9);
            serializer->serializeAngle(nullptr, m_localInitialRot);
            serializer->serializeEnumBegin(nullptr, m_deviceSpeed);
            if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
            {
                static constexpr int32_t kSpeeds[] = {1, 3, 2, 6, 4, -1};
                for (int32_t speed : kSpeeds)
                    serializer->serializeEnumValue(static_cast<uint32_t>(speed), nullptr);
            }
            serializer->serializeEnumEnd();
            serializer->serializePath(nullptr, m_instanceDataFile);
        }
        serializer->serializeU32(nullptr, m_identityIndex);
    }

    void Pickable::SerializePersistent(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        serializer->serializeBool(nullptr, m_enabled);
        syncElementState();
    }

    // ---------------------------------------------------------------- plain fields

    void Pickable::setUserFriendly(const String8& name)
    {
        m_userFriendly = name;
        m_userFriendlyID = StringID(name.cStr());
    }

    void Pickable::setIs2D(bool on)
    {
        setBit(kIs2D, on);
        if (m_worldUpdateElement == nullptr)
            return;
        // A registered element moves between the 2D list and its 3D place.
        if (WorldUpdate* worldUpdate = WorldUpdate::getptr())
            worldUpdate->setIs2D(this, on);
        else
            m_worldUpdateElement->setIs2D(on);
    }

    void Pickable::setScene(Scene* scene)
    {
        m_scene = scene;
        if (m_worldUpdateElement == nullptr)
            return;
        World* world = scene != nullptr ? scene->getWorld() : nullptr;
        m_worldUpdateElement->setAllowUpdate(world != nullptr ? world->getAllowUpdate() : true);
    }

    void Pickable::setUpdateGroup(uint32_t group)
    {
        if (m_worldUpdateElement != nullptr)
            m_worldUpdateElement->setUpdateGroup(group);
    }

    void Pickable::setUpdateLayer(uint32_t layer)
    {
        if (m_worldUpdateElement != nullptr)
            m_worldUpdateElement->setUpdateLayer(layer);
    }

    SubSceneActor* Pickable::getHolder() const
    {
        return m_scene != nullptr ? m_scene->getSubSceneActorHolder() : nullptr;
    }

    World* Pickable::getWorld() const
    {
        return m_scene != nullptr ? m_scene->getWorld() : nullptr;
    }

    void Pickable::refreshWorldUpdate()
    {
        if (m_worldUpdateElement == nullptr)
            return;
        if (WorldManager* manager = WorldManager::getptr())
            manager->getWorldUpdate().refreshElement(this);
    }

    // ---------------------------------------------------------------- lifecycle

    void Pickable::prepareForLoad()
    {
        if (ResourceManager* resources = ResourceManager::getptr())
            resources->registerResourceContainer(&m_resourceContainer, GetObjectClassName());
        if (WorldManager* manager = WorldManager::getptr())
            manager->registerWorldUpdateElement(this);
        m_aabb.invalidate();
        m_aabb3d.invalidate();
        m_userFriendlyID = StringID(m_userFriendly.cStr());
    }

    void Pickable::onLoaded(uint32_t hotReloadKind)
    {
        m_userFriendlyID = StringID(m_userFriendly.cStr());
        if (isOnLoadedDone())
            return;

        m_localInitialScale = m_localInitialScale.abs();

        if (isWideScreen())
        {
            m_localInitialScale = m_localInitialScale * m_scale19x9Factor;
            m_localInitialPos2D += m_offset19x9;
        }

        if (hotReloadKind != 3)
        {
            Vec3d pos;
            Vec2d scale;
            getWorldInitialTransform(pos, m_angle, m_isFlipped, scale);
            if (getIs2D())
            {
                // The initial transform answers in screen units; 2D objects keep reference units.
                const Vec2d f = getScreenRatioFactor();
                pos = Vec3d(pos.x() / f.x(), pos.y() / f.y(), pos.z());
                scale = Vec2d(scale.x() / f.x(), scale.y() / f.y());
            }
            m_pos = pos;
            m_scale = scale;
        }

        setAABB(AABB(get2DPos()));

        if (!isTemplateAcquired())
            loadTemplate();

        if (m_template != nullptr && m_worldUpdateElement != nullptr)
        {
            m_worldUpdateElement->setLowUpdate(m_template->getIsLowUpdate());
            if (m_template->getUpdateLayer() <= 4)
                m_worldUpdateElement->setUpdateLayer(m_template->getUpdateLayer());
        }

        Pickable* holder = holderOf(m_scene);
        if (m_worldUpdateElement != nullptr && m_worldUpdateElement->getParent() == nullptr && holder != nullptr)
        {
            WorldUpdateElement* holderElement = holder->getWorldUpdateElement();
            WorldManager* manager = WorldManager::getptr();
            if (holderElement != nullptr && manager != nullptr &&
                holderElement->getUpdateLayer() == m_worldUpdateElement->getUpdateLayer())
                manager->getWorldUpdate().attachChildElement(holderElement, m_worldUpdateElement);
        }

        updateEnabledFromPause();
        setBit(kOnLoadedDone, true);
    }

    void Pickable::updateEnabledFromPause()
    {
        bool paused = startsPaused();
        // Bounded walk: a malformed holder cycle must not spin forever.
        const Pickable* holder = holderOf(m_scene);
        for (uint32_t depth = 0; !paused && holder != nullptr && depth < 64; ++depth)
        {
            paused = holder->startsPaused();
            holder = holderOf(holder->getScene());
        }
        if (paused)
            disable();
        else
            enable();
    }

    void Pickable::loadTemplate()
    {
        if (m_template != nullptr || isTemplateAcquired() || m_templatePath.isEmpty())
            return;
        acquireTemplate();
        setBit(kTemplateAcquired, true);
        if (!m_userFriendly.isEmpty())
            return;
        const Path& source = m_instanceDataFile.isEmpty() ? m_templatePath : m_instanceDataFile;
        String8 unique;
        makeUniqueUserFriendly(unique, m_scene, getFilenameWithoutExtension(source.getBasename()));
    }

    void Pickable::releaseTemplate()
    {
        if (!isTemplateAcquired())
            return;
        if (m_template != nullptr)
        {
            if (Singletons* singletons = Singletons::get())
                if (TemplateDatabase* database = singletons->getTemplateDatabase())
                    database->releaseTemplate(m_template->getFile(), getRef());
        }
        m_template = nullptr;
        setBit(kTemplateAcquired, false);
    }

    void Pickable::makeUniqueUserFriendly(String8& out, Scene* scene, const String8& baseName,
                                          const vector<String8>* takenNames)
    {
        const String8& given = baseName.isEmpty() ? m_userFriendly : baseName;
        const char* text = given.cStr() != nullptr ? given.cStr() : "";
        uint32_t baseLength = 0;
        while (text[baseLength] != 0 && text[baseLength] != '@')
            ++baseLength;
        const String8 base(text, baseLength);

        auto isTaken = [&](const String8& candidate) {
            if (scene != nullptr && scene->getObjectByUserFriendly(candidate) != nullptr)
                return true;
            if (takenNames != nullptr)
                for (uint32_t i = 0; i < takenNames->size(); ++i)
                    if ((*takenNames)[i] == candidate)
                        return true;
            return false;
        };

        String8 candidate = base;
        for (int32_t n = 1; isTaken(candidate); ++n)
        {
            char buffer[kIdentityBufferBytes];
            std::snprintf(buffer, sizeof(buffer), "%s@%i", base.cStr() != nullptr ? base.cStr() : "", n);
            candidate = String8(buffer);
        }
        out = candidate;
        setUserFriendly(out);
    }

    void Pickable::onFinalizeLoad(bool /*hotReload*/)
    {
        if (m_template != nullptr && m_template->getResourceContainer() != nullptr)
            m_resourceContainer.addChild(m_template->getResourceContainer());
        if (!m_updateDependencyList.empty())
            if (WorldManager* manager = WorldManager::getptr())
                manager->linkUpdateDependencies(this);
        setBit(kOnFinalizeLoadedDone, true);
    }

    void Pickable::unloadResources(bool hotReload)
    {
        releaseLoading();
        if (!hotReload)
        {
            m_resourceContainer.removeFromParents();
            m_resourceContainer.removeAllChildren();
        }
        // Through the world update: off the main thread it defers the link changes.
        WorldManager* manager = WorldManager::getptr();
        if (m_worldUpdateElement != nullptr && manager != nullptr)
        {
            if (!m_worldUpdateElement->getUpdateDependencies().empty())
                manager->unlinkUpdateDependencies(this);
            if (m_worldUpdateElement->getParent() != nullptr)
                manager->getWorldUpdate().detachFromParent(m_worldUpdateElement);
            if (m_worldUpdateElement->hasChildren())
                manager->getWorldUpdate().detachAllChildren(m_worldUpdateElement);
        }
        if (!hotReload)
        {
            unregisterRef();
            setBit(kRefReleased, true);
        }
        setBit(kOnFinalizeLoadedDone, false);
    }

    void Pickable::onDestroy(bool hotReload)
    {
        if (m_skipped || !isOnLoadedDone())
            return;
        m_resourceContainer.clear();
        if (!hotReload)
        {
            if (ResourceManager* resources = ResourceManager::getptr())
                resources->unregisterResourceContainer(&m_resourceContainer);
            WorldManager* manager = WorldManager::getptr();
            if (m_worldUpdateElement != nullptr && manager != nullptr)
            {
                if (m_worldUpdateElement->getParent() != nullptr)
                    manager->getWorldUpdate().detachFromParent(m_worldUpdateElement);
                if (m_worldUpdateElement->hasChildren())
                    manager->getWorldUpdate().detachAllChildren(m_worldUpdateElement);
                manager->unregisterWorldUpdateElement(this);
            }
            if (isTemplateAcquired())
                releaseTemplate();
        }
        setBit(kOnLoadedDone, false);
    }

    void Pickable::onLoadReset(bool enableIt, uint32_t kind)
    {
        if (!isOnLoadedDone())
            onLoaded(kind);
        if (!isOnFinalizeLoadedDone())
            onFinalizeLoad(true);
        if (m_scene != nullptr && m_scene->isActive())
            onSceneActive();
        if (kind == 3)
        {
            if (enableIt)
                enable();
            else
                disable();
        }
    }

    void Pickable::shutdown(bool releaseTemplateToo)
    {
        if (isActive())
            onBecomeInactive();
        if (isRequestedLoading())
            releaseLoading();
        if (getIsSceneActive())
            onSceneInactive();
        if (isOnFinalizeLoadedDone())
            unloadResources(true);
        if (isOnLoadedDone())
            onDestroy(true);
        if (releaseTemplateToo && isTemplateAcquired())
            releaseTemplate();
    }

    void Pickable::requestDestruction()
    {
        if (isDestructionRequested())
            return;
        setBit(kDestructionRequested, true);
        disable();
        if (m_scene != nullptr)
            m_scene->unregisterPickable(this, true);
    }

    void Pickable::onSceneActive()
    {
        if (getIsSceneActive())
            return;
        // Objects of a single-piece sub-scene, at any depth, stay updated with their holder.
        bool alwaysActive = false;
        if (SubSceneActor* holder = m_scene != nullptr ? m_scene->getSubSceneActorHolder() : nullptr)
        {
            holder->applyViewMask(this, false);
            alwaysActive = holder->isSinglePiece() || holder->isInsideSinglePiece();
        }
        if (WorldManager* manager = WorldManager::getptr())
        {
            manager->addToWorldUpdate(this, alwaysActive);
            manager->notifyPickableSceneActive(m_scene, this);
        }
        setBit(kSceneActive, true);
    }

    void Pickable::onSceneInactive()
    {
        if (isActive())
            onBecomeInactive();
        if (!getIsSceneActive())
            return;
        if (WorldManager* manager = WorldManager::getptr())
        {
            manager->removeFromWorldUpdate(this);
            manager->notifyPickableSceneInactive(m_scene, this);
        }
        setBit(kSceneActive, false);
    }

    void Pickable::onEvent(Event* event)
    {
        if (event == nullptr)
            return;
        if (event->IsClassCRC(EventFlip::GetClassCRCStatic()))
        {
            switch (static_cast<uint32_t>(static_cast<EventFlip*>(event)->getForceDirection()))
            {
            case 0: setIsFlipped(false); break;
            case 1: setIsFlipped(true); break;
            case 2: setIsFlipped(!m_isFlipped); break;
            default: break;
            }
        }
        else if (event->IsClassCRC(MultiEvent::GetClassCRCStatic()))
        {
            MultiEvent::EventList& list = static_cast<MultiEvent*>(event)->getEventList();
            for (uint32_t i = 0; i < list.size(); ++i)
                onEvent(list[i]);
        }
    }

    // ---------------------------------------------------------------- resources

    void Pickable::requestLoading()
    {
        if (isRequestedLoading())
            return;
        setBit(kRequestedLoading, true);
        m_resourceContainer.load();
        updatePhysicalReady();
    }

    void Pickable::releaseLoading()
    {
        if (!isRequestedLoading())
            return;
        m_resourceContainer.unload();
        setBit(kPhysicalReady | kRequestedLoading, false);
        onResourceUnloaded();
    }

    bool Pickable::updatePhysicalReady()
    {
        m_resourceContainer.updateLoadedState();
        bool ready = m_resourceContainer.isLoaded();
        // A template without a container has nothing to wait for.
        if (ready && m_template != nullptr && m_template->getResourceContainer() != nullptr)
            ready = m_template->getResourceContainer()->isLoaded();
        if (ready != isPhysicalReady())
        {
            setBit(kPhysicalReady, ready);
            if (ready)
                onResourceLoaded();
            else
                onResourceUnloaded();
        }
        return isPhysicalReady();
    }

    ResourceID Pickable::addResource(uint32_t type, const Path& path)
    {
        ResourceID id = m_resourceContainer.addResource(type, path);
        if (isPhysicalReady() && (!id.isValid() || !id.getResource()->isPhysicallyLoaded()))
        {
            setBit(kPhysicalReady, false);
            onResourceUnloaded();
        }
        return id;
    }

    void Pickable::addChildContainer(ResourceContainer* child)
    {
        if (child == nullptr)
            return;
        m_resourceContainer.addChild(child);
        if (isPhysicalReady() && !child->isLoaded())
        {
            setBit(kPhysicalReady, false);
            onResourceUnloaded();
        }
    }

    void Pickable::removeChildContainer(ResourceContainer* child)
    {
        if (child != nullptr)
            m_resourceContainer.removeChild(child);
    }

    // ---------------------------------------------------------------- identity

    String8 Pickable::getIdentityString() const
    {
        ObjectPath path;
        buildAbsoluteObjectPath(this, path);
        String8 pathText;
        path.toString(pathText);
        const String8 templateName = getFilenameWithoutExtension(m_templatePath.getBasename());
        const String8 sceneName =
            m_scene != nullptr ? getFilenameWithoutExtension(m_scene->getPath().getBasename()) : String8();
        auto text = [](const String8& s) { return s.cStr() != nullptr ? s.cStr() : ""; };

        char buffer[kIdentityBufferBytes];
        const int length = std::snprintf(buffer, sizeof(buffer), "%s[%s](%s)%u", text(pathText), text(templateName),
                                         text(sceneName), m_identityIndex);
        if (length < 0)
            return String8();
        if (static_cast<uint32_t>(length) < kIdentityBufferBytes)
            return String8(buffer, static_cast<uint32_t>(length));
        // Longer than the buffer: format in full rather than cut, so two long identities never
        // collapse onto one checkpoint key.
        char* big = new (MemoryId::ID_STRING_POOL) char[static_cast<uint32_t>(length) + 1];
        if (big == nullptr)
            return String8(buffer, kIdentityBufferBytes - 1);
        std::snprintf(big, static_cast<size_t>(length) + 1, "%s[%s](%s)%u", text(pathText), text(templateName),
                      text(sceneName), m_identityIndex);
        String8 result(big, static_cast<uint32_t>(length));
        delete[] big;
        return result;
    }

    uint32_t Pickable::getIdentityId() const
    {
        const String8 identity = getIdentityString();
        return StrToCRC(identity.cStr() != nullptr ? identity.cStr() : "", identity.getLen());
    }

    float Pickable::getSubSceneDepth() const
    {
        const Pickable* holder = holderOf(m_scene);
        return holder != nullptr ? holder->getDepth() : 0.0f;
    }

    // ---------------------------------------------------------------- screen ratio

    const Vec2d& Pickable::getReferenceScreenSize()
    {
        static const Vec2d s_reference(1280.0f, 720.0f);
        return s_reference;
    }

    Vec2d Pickable::getMainViewportSize()
    {
        const View* view = View::getMainView();
        // Without a usable viewport the reference screen stands in: the ratios stay finite.
        if (view == nullptr || view->getViewport().m_width <= 0 || view->getViewport().m_height <= 0)
            return getReferenceScreenSize();
        return Vec2d(static_cast<float>(view->getViewport().m_width), static_cast<float>(view->getViewport().m_height));
    }

    bool Pickable::isWideScreen()
    {
        const Vec2d viewport = getMainViewportSize();
        return viewport.x() / viewport.y() > kWideScreenAspect;
    }

    Vec2d Pickable::getScreenRatioFactor(bool /*unused*/)
    {
        const float s = getMainViewportSize().x() / getReferenceScreenSize().x();
        return Vec2d(s, s);
    }

    Vec2d Pickable::getInverseScreenRatioFactor(bool noAspectFix)
    {
        const Vec2d viewport = getMainViewportSize();
        float f = getReferenceScreenSize().x() / viewport.x();
        const float aspect = viewport.x() / viewport.y();
        if (!noAspectFix && aspect > kWideScreenAspect)
            f *= kSixteenByNine / aspect;
        return Vec2d(f, f);
    }

    // ---------------------------------------------------------------- current transform

    Vec3d Pickable::getPos() const
    {
        if (!getIs2D())
            return m_pos;
        const Vec2d f = getScreenRatioFactor();
        return Vec3d(m_pos.x() * f.x(), m_pos.y() * f.y(), m_pos.z());
    }

    void Pickable::syncElementState()
    {
        if (m_worldUpdateElement != nullptr)
            m_worldUpdateElement->setObjectState(m_enabled, isPhysicalReady());
    }

    void Pickable::prefetchForUpdate(uint32_t stage) const
    {
        if (stage != 1)
            return;
        // The boxes and the position run together; objects are not line-aligned, so both ends.
        __builtin_prefetch(&m_aabb);
        __builtin_prefetch(reinterpret_cast<const char*>(&m_pos + 1) - 1);
    }

    Vec2d Pickable::get2DPos() const
    {
        const Vec3d p = getPos();
        return Vec2d(p.x(), p.y());
    }

    Vec2d Pickable::getScale() const
    {
        return getIs2D() ? m_scale * getScreenRatioFactor() : m_scale;
    }

    Vec3d Pickable::getLocalInitialPos() const
    {
        return Vec3d(m_localInitialPos2D.x(), m_localInitialPos2D.y(), getLocalInitialZ());
    }

    uint32_t Pickable::setPosInternal(const Vec3d& pos, bool notify)
    {
        uint32_t flags = kChangeAlways;
        const Vec3d delta = pos - getPos();
        if (delta.x() * delta.x() + delta.y() * delta.y() + delta.z() * delta.z() <= 0.0f)
            return flags;

        translateAABBs(Vec3d(delta.x(), delta.y(), 0.0f));

        const bool changed = getIs2D() || Vec2d(pos.x(), pos.y()) != get2DPos();
        if (changed)
        {
            const Vec3d old = getPos();
            if (getIs2D())
            {
                const Vec2d f = getInverseScreenRatioFactor(true);
                float k = 1.0f;
                if (getNeedsAspectRatioFix())
                {
                    const Vec2d viewport = getMainViewportSize();
                    k = kSixteenByNine / (viewport.x() / viewport.y());
                }
                m_pos.x() = pos.x() * f.x();
                m_pos.y() = pos.y() * f.y() * k;
            }
            else
            {
                m_pos.x() = pos.x();
                m_pos.y() = pos.y();
            }
            flags |= kChangePos;
            if (notify)
                onPosChanged(old);
        }

        flags |= setDepthInternal(notify, pos.z());

        if (needsCellRefresh())
        {
            flags |= kChangeCellRefresh;
            if (notify)
                refreshWorldUpdate();
        }
        return flags;
    }

    uint32_t Pickable::setDepthInternal(bool notify, float z)
    {
        const float old = m_pos.z();
        if (z == old)
            return kChangeAlways;
        translateAABBs(Vec3d(0.0f, 0.0f, z - old));
        m_pos.setZ(z);
        uint32_t flags = kChangeAlways | kChangeDepth;
        if (notify)
            onDepthChanged(old);
        if (needsCellRefresh())
        {
            flags |= kChangeCellRefresh;
            if (notify)
                refreshWorldUpdate();
        }
        return flags;
    }

    uint32_t Pickable::setAngleInternal(bool notify, float angle)
    {
        if (angle == m_angle)
            return kChangeAlways;
        const float old = m_angle;
        m_angle = angle;
        if (notify)
            onAngleChanged(old);
        if (needsCellRefresh())
        {
            if (notify)
                refreshWorldUpdate();
            return kChangeAlways | kChangeAngle | kChangeCellRefresh;
        }
        return kChangeAlways | kChangeAngle;
    }

    void Pickable::setPosAndAngle(const Vec3d& pos, float angle)
    {
        const Vec3d oldPos = m_pos;
        const float oldAngle = m_angle;
        const uint32_t flags = kChangeAlways | setAngleInternal(false, angle) | setPosInternal(pos, false);
        if (flags & (kChangePos | kChangeAngle))
            onPosAngleChanged(Vec3d(oldPos.x(), oldPos.y(), pos.z()), oldAngle);
        if (flags & kChangeDepth)
            onDepthChanged(oldPos.z());
        if (flags & kChangeCellRefresh)
            refreshWorldUpdate();
    }

    void Pickable::setScale(const Vec2d& scale, bool /*unused*/)
    {
        if (getScale() == scale)
            return;
        const Vec2d old = m_scale;
        Vec2d s = scale;
        if (getIs2D())
            s = s * getInverseScreenRatioFactor(false);
        const Vec2d ratio(s.x() / (old.x() == 0.0f ? 1.0f : old.x()), s.y() / (old.y() == 0.0f ? 1.0f : old.y()));
        scaleAABBs(ratio);
        m_scale = s;
        if (needsCellRefresh())
            refreshWorldUpdate();
        onScaleChanged(old);
    }

    void Pickable::setIsFlipped(bool flip)
    {
        if (flip == m_isFlipped)
            return;
        m_isFlipped = flip;
        onFlipChanged();
    }

    // ---------------------------------------------------------------- bounds

    void Pickable::setAABB(const AABB& box)
    {
        if (box == m_aabb)
            return;
        m_aabb = box;
        const float z = getDepth();
        m_aabb3d = AABB3d(Vec3d(box.getMin().x(), box.getMin().y(), z), Vec3d(box.getMax().x(), box.getMax().y(), z));
        if (needsCellRefresh())
            refreshWorldUpdate();
    }

    void Pickable::setAABB3d(const AABB3d& box)
    {
        if (box == m_aabb3d)
            return;
        m_aabb3d = box;
        m_aabb = AABB(Vec2d(box.getMin().x(), box.getMin().y()), Vec2d(box.getMax().x(), box.getMax().y()));
        if (needsCellRefresh())
            refreshWorldUpdate();
    }

    void Pickable::growAABB(const AABB& box)
    {
        if (m_aabb.contains(box))
            return;
        m_aabb.grow(box);
        m_aabb3d.setMinX(m_aabb.getMin().x());
        m_aabb3d.setMinY(m_aabb.getMin().y());
        m_aabb3d.setMaxX(m_aabb.getMax().x());
        m_aabb3d.setMaxY(m_aabb.getMax().y());
        if (needsCellRefresh())
            refreshWorldUpdate();
    }

    void Pickable::growAABB3d(const AABB3d& box)
    {
        if (m_aabb3d.contains(box))
            return;
        m_aabb3d.grow(box);
        m_aabb = AABB(Vec2d(m_aabb3d.getMin().x(), m_aabb3d.getMin().y()),
                      Vec2d(m_aabb3d.getMax().x(), m_aabb3d.getMax().y()));
        if (needsCellRefresh())
            refreshWorldUpdate();
    }

    void Pickable::translateAABBs(const Vec3d& delta)
    {
        if (delta.x() * delta.x() + delta.y() * delta.y() + delta.z() * delta.z() <= 0.0f)
            return;
        m_aabb.Translate(Vec2d(delta.x(), delta.y()));
        m_aabb3d.Translate(delta);
        if (needsCellRefresh())
            refreshWorldUpdate();
    }

    void Pickable::scaleAABBs(const Vec2d& ratio)
    {
        if (ratio == Vec2d(1.0f, 1.0f))
            return;
        const Vec2d c = get2DPos();
        m_aabb = AABB((m_aabb.getMin() - c) * ratio + c, (m_aabb.getMax() - c) * ratio + c);
        const Vec3d p = getPos();
        auto scaled = [&](const Vec3d& v) {
            return Vec3d((v.x() - p.x()) * ratio.x() + p.x(), (v.y() - p.y()) * ratio.y() + p.y(), v.z());
        };
        m_aabb3d = AABB3d(scaled(m_aabb3d.getMin()), scaled(m_aabb3d.getMax()));
        if (needsCellRefresh())
            refreshWorldUpdate();
    }

    // ---------------------------------------------------------------- local transform

    Vec3d Pickable::getLocalPos() const
    {
        const Vec3d p = getPos();
        if (const Pickable* holder = holderOf(m_scene))
            return removeFrame(currentFrame(*holder), p);
        const World* world = getWorld();
        if (getIs2D() || world == nullptr)
            return p;
        return removeFrame(worldFrame(*world), p);
    }

    void Pickable::setLocalPos(const Vec3d& pos)
    {
        if (const Pickable* holder = holderOf(m_scene))
        {
            setPos(addFrame(currentFrame(*holder), pos));
            return;
        }
        const World* world = getWorld();
        if (getIs2D() || world == nullptr)
        {
            setPos(pos);
            return;
        }
        setPos(addFrame(worldFrame(*world), pos));
    }

    void Pickable::setLocal2DPos(const Vec2d& pos)
    {
        Frame frame;
        if (const Pickable* holder = holderOf(m_scene))
            frame = currentFrame(*holder);
        else if (const World* world = getWorld(); world != nullptr && !getIs2D())
            frame = worldFrame(*world);
        else
        {
            set2DPos(pos);
            return;
        }
        const Vec3d p = addFrame(frame, Vec3d(pos.x(), pos.y(), 0.0f));
        set2DPos(Vec2d(p.x(), p.y()));
    }

    float Pickable::getLocalAngle() const
    {
        if (const Pickable* holder = holderOf(m_scene))
            return m_angle - holder->getAngle();
        if (const World* world = getWorld())
            return m_angle - world->getAngle();
        return m_angle;
    }

    void Pickable::setLocalAngle(float angle)
    {
        float parent = 0.0f;
        if (const Pickable* holder = holderOf(m_scene))
            parent = holder->getAngle();
        else if (const World* world = getWorld())
            parent = world->getAngle();
        setAngle(angle + parent);
    }

    // ---------------------------------------------------------------- initial transform

    void Pickable::getWorldInitialTransform(Vec3d& pos, float& angle, bool& flip, Vec2d& scale) const
    {
        pos = getLocalInitialPos();
        angle = m_localInitialRot.ToRadians();
        flip = m_localInitialFlip;
        scale = getLocalInitialScale();
        if (const Pickable* holder = holderOf(m_scene))
            applyFrame(worldInitialFrame(*holder), pos, angle, flip, scale);
        else if (const World* world = getWorld(); world != nullptr && !getIs2D())
            applyFrame(worldFrame(*world), pos, angle, flip, scale);
        if (getIs2D())
        {
            const Vec2d f = getScreenRatioFactor();
            pos = Vec3d(pos.x() * f.x(), pos.y() * f.y(), pos.z());
            scale = scale * f;
        }
    }

    void Pickable::getParentTransform(Vec3d& pos, float& angle, bool& flip, Vec2d& scale) const
    {
        Frame frame;
        if (const Pickable* holder = holderOf(m_scene))
            frame = currentFrame(*holder);
        else if (const World* world = getWorld(); world != nullptr && !getIs2D())
            frame = worldFrame(*world);
        pos = frame.pos;
        angle = frame.angle;
        flip = frame.flip;
        scale = frame.scale;
    }

    Vec3d Pickable::getWorldInitialPos() const
    {
        Vec3d pos;
        float angle = 0.0f;
        bool flip = false;
        Vec2d scale;
        getWorldInitialTransform(pos, angle, flip, scale);
        return pos;
    }

    float Pickable::getWorldInitialZ() const
    {
        if (const Pickable* holder = holderOf(m_scene))
            return m_localInitialZ + holder->getWorldInitialZ();
        if (const World* world = getWorld(); world != nullptr && !getIs2D())
            return m_localInitialZ + world->getPos().z();
        return m_localInitialZ;
    }

    float Pickable::getWorldInitialRot() const
    {
        float rot = m_localInitialRot.ToRadians();
        if (const Pickable* holder = holderOf(m_scene))
            return (holder->getWorldInitialFlip() ? -rot : rot) + holder->getWorldInitialRot();
        if (const World* world = getWorld())
            return (world->getIsFlipped() ? -rot : rot) + world->getAngle();
        return rot;
    }

    Vec2d Pickable::getWorldInitialScale() const
    {
        Vec2d scale = getLocalInitialScale();
        if (const Pickable* holder = holderOf(m_scene))
            scale = scale * holder->getWorldInitialScale();
        else if (const World* world = getWorld())
            scale = scale * world->getScale();
        if (getIs2D())
            scale = scale * getScreenRatioFactor();
        return scale;
    }

    bool Pickable::getWorldInitialFlip() const
    {
        if (const Pickable* holder = holderOf(m_scene))
            return m_localInitialFlip != holder->getWorldInitialFlip();
        if (const World* world = getWorld())
            return m_localInitialFlip != world->getIsFlipped();
        return m_localInitialFlip;
    }

    namespace
    {
        // The frame the initial-transform setters undo; false when there is none.
        bool setterFrame(const Pickable& self, Scene* scene, bool useCurrent, bool positional, Frame& out)
        {
            if (const Pickable* holder = holderOf(scene))
            {
                out = useCurrent ? currentFrame(*holder) : worldInitialFrame(*holder);
                return true;
            }
            const World* world = scene != nullptr ? scene->getWorld() : nullptr;
            if (world == nullptr || (positional && self.getIs2D()))
                return false;
            out = worldFrame(*world);
            return true;
        }
    }

    void Pickable::setWorldInitialPos(const Vec3d& pos, bool useCurrent, Scene* scene, bool keepZ)
    {
        Frame frame;
        Vec3d local = pos;
        if (setterFrame(*this, scene != nullptr ? scene : m_scene, useCurrent, true, frame))
            local = removeFrame(frame, pos);
        if (getIs2D())
        {
            const Vec2d f = getInverseScreenRatioFactor(true);
            local = Vec3d(local.x() * f.x(), local.y() * f.y(), local.z());
        }
        setLocalInitialPos(Vec3d(local.x(), local.y(), keepZ ? m_localInitialZ : local.z()));
    }

    void Pickable::setWorldInitialZ(bool useCurrent, Scene* scene, float z)
    {
        Scene* parentScene = scene != nullptr ? scene : m_scene;
        if (const Pickable* holder = holderOf(parentScene))
            z -= useCurrent ? holder->getDepth() : holder->getWorldInitialZ();
        else if (const World* world = parentScene != nullptr ? parentScene->getWorld() : nullptr;
                 world != nullptr && !getIs2D())
            z -= world->getPos().z();
        setLocalInitialZ(z);
    }

    void Pickable::setWorldInitialRot(bool useCurrent, Scene* scene, float angle)
    {
        Frame frame;
        float rot = angle;
        Scene* parentScene = scene != nullptr ? scene : m_scene;
        if (const Pickable* holder = holderOf(parentScene))
        {
            rot = angle - (useCurrent ? holder->getAngle() : holder->getWorldInitialRot());
            if (useCurrent ? holder->getIsFlipped() : holder->getWorldInitialFlip())
                rot = -rot;
        }
        else if (setterFrame(*this, parentScene, useCurrent, false, frame))
        {
            rot = angle - frame.angle;
            if (frame.flip)
                rot = -rot;
        }
        setLocalInitialRot(rot);
    }

    void Pickable::setWorldInitialScale(const Vec2d& scale, bool useCurrent, Scene* scene)
    {
        Vec2d parent(1.0f, 1.0f);
        Scene* parentScene = scene != nullptr ? scene : m_scene;
        if (const Pickable* holder = holderOf(parentScene))
            parent = useCurrent ? holder->getScale() : holder->getWorldInitialScale();
        else if (const World* world = parentScene != nullptr ? parentScene->getWorld() : nullptr)
            parent = world->getScale();
        Vec2d local(divideOrZero(scale.x(), parent.x()), divideOrZero(scale.y(), parent.y()));
        if (getIs2D())
            local = local * getInverseScreenRatioFactor(false);
        setLocalInitialScale(local);
    }

    void Pickable::setWorldInitialFlip(bool flip, bool useCurrent, Scene* scene)
    {
        Scene* parentScene = scene != nullptr ? scene : m_scene;
        bool parent = false;
        if (const Pickable* holder = holderOf(parentScene))
            parent = useCurrent ? holder->getIsFlipped() : holder->getWorldInitialFlip();
        else if (const World* world = parentScene != nullptr ? parentScene->getWorld() : nullptr)
            parent = world->getIsFlipped();
        setLocalInitialFlip(flip != parent);
    }

    void Pickable::setWorldInitialTransform(const Vec3d& pos, float angle, bool flip, bool keepZ, Scene* scene)
    {
        Vec3d local = pos;
        float rot = angle;
        bool localFlip = flip;
        Frame frame;
        bool hasFrame = false;
        if (const Pickable* holder = holderOf(scene))
        {
            frame = worldInitialFrame(*holder);
            hasFrame = true;
        }
        else if (const World* world = scene != nullptr ? scene->getWorld() : nullptr; world != nullptr && !getIs2D())
        {
            frame = worldFrame(*world);
            hasFrame = true;
        }
        if (hasFrame)
        {
            local = removeFrame(frame, pos);
            rot = angle - frame.angle;
            if (frame.flip)
            {
                rot = -rot;
                localFlip = !localFlip;
            }
        }
        m_localInitialPos2D = Vec2d(local.x(), local.y());
        m_localInitialFlip = localFlip;
        setLocalInitialRot(rot);
        if (!keepZ)
            m_localInitialZ = local.z();
    }

    void Pickable::setLocalInitialPos(const Vec3d& pos)
    {
        m_localInitialPos2D = Vec2d(pos.x(), pos.y());
        m_localInitialZ = pos.z();
    }

    void Pickable::resetTransformToInitial()
    {
        Vec3d pos;
        float angle = 0.0f;
        bool flip = false;
        Vec2d scale;
        getWorldInitialTransform(pos, angle, flip, scale);
        setPos(pos);
        setAngle(angle);
        setScale(scale);
        setIsFlipped(flip);
    }

    void Pickable::storeTransformAsInitial()
    {
        setWorldInitialPos(getPos(), true, nullptr, false);
        setWorldInitialRot(true, nullptr, getAngle());
        setWorldInitialScale(getScale(), true, nullptr);
        setWorldInitialFlip(getIsFlipped(), true, nullptr);
    }

    // ---------------------------------------------------------------- helpers

    void Pickable::transformVector2D(Vec2d& v) const
    {
        if (m_isFlipped)
            v.x() = -v.x();
        v = (v * getScale()).Rotate(m_angle);
    }

    void Pickable::transformPoint2D(Vec2d& v) const
    {
        transformVector2D(v);
        v += get2DPos();
    }

    void Pickable::transformPoint3D(Vec3d& v) const
    {
        Vec2d xy(v.x(), v.y());
        transformPoint2D(xy);
        v = Vec3d(xy.x(), xy.y(), v.z() + getDepth());
    }

    void Pickable::inverseTransformVector2D(Vec2d& v) const
    {
        const Vec2d scale = getScale();
        const Vec2d r = v.Rotate(-m_angle);
        v = Vec2d(divideOrZero(r.x(), scale.x()), divideOrZero(r.y(), scale.y()));
        if (m_isFlipped)
            v.x() = -v.x();
    }

    void Pickable::inverseTransformPoint2D(Vec2d& v) const
    {
        v -= get2DPos();
        inverseTransformVector2D(v);
    }

    void Pickable::getTransformMatrix(simd_tyg::Matrix44& out, bool /*unused*/) const
    {
        out.setRotationZ(m_angle);
        const Vec3d p = getPos();
        out.set(3, 0, p.x());
        out.set(3, 1, p.y());
        out.set(3, 2, p.z());
        out.set(3, 3, 1.0f);
    }

    bool Pickable::isVisible(const Camera* camera) const
    {
        return camera != nullptr && camera->isRectVisible(m_aabb, getDepth());
    }

    Vec3d getWorldPosFromScreen(const Vec2d& screenPoint, float z)
    {
        Vec3d out(0.0f, 0.0f, z);
        if (View* view = View::getMainView())
            view->compute2DTo3D(screenPoint, z, out);
        return out;
    }

    Transform3d getWorldTransform(const Pickable* pickable, bool useFlip, bool useScale)
    {
        if (pickable == nullptr)
            return Transform3d::Identity();
        return Transform3d(pickable->getPos(), useScale ? pickable->getScale() : Vec2d::One,
                           useFlip && pickable->getIsFlipped(), pickable->getAngle());
    }
}
