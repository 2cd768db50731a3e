#pragma once

#include <atomic>

#include "core/containers/BaseSacVector.h"
#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceID.h"
#include "world/AABB3d.h"
#include "world/BaseObject.h"
#include "render/Fwd.h"
#include "world/Fwd.h"
#include "world/ObjectPath.h"

#include <cstdint>

namespace simd_tyg
{
    class Matrix44;
}

namespace TYG
{
    class Event;
    class Camera;
    class TemplatePickable;
    class Transform3d;

    /// Base of every object placed in a scene: name, state bits, bounds, current and initial
    /// transform, data template, resources and its world-update element.
    class Pickable : public BaseObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Pickable, BaseObject)

    public:
        enum StateBits : uint32_t
        {
            kAsyncLoading = 0x1,
            kSerializable = 0x2,
            kOnLoadedDone = 0x4,
            kTemplateAcquired = 0x8,
            kOnFinalizeLoadedDone = 0x10,
            kSceneActive = 0x20,
            kRequestedLoading = 0x40,
            kPhysicalReady = 0x80,
            kActive = 0x100,
            kIs2D = 0x400,
            kIs2DNoScreenRatio = 0x800,
            kNeedsAspectRatioFix = 0x1000,
            kDestructionRequested = 0x2000,
            kRefReleased = 0x4000,
            kPendingUnregister = 0x8000,
            kLoadedInPlace = 0x40000,
        };

        /// Change flags answered by the position, depth and angle setters.
        enum ChangeFlags : uint32_t
        {
            kChangeAlways = 0x1,
            kChangePos = 0x2,
            kChangeDepth = 0x4,
            kChangeAngle = 0x8,
            kChangeCellRefresh = 0x10,
        };

        using ObjectPathList = vector<ObjectPath>;

        Pickable();
        ~Pickable() override;
        Pickable(const Pickable&) = delete;
        Pickable& operator=(const Pickable&) = delete;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        virtual void SerializePersistent(CSerializerObject* serializer, uint32_t flags);

        virtual void requestDestruction();
        virtual float getLocalInitialZ() const { return m_localInitialZ; }
        virtual Vec2d getLocalInitialScale() const { return m_localInitialScale; }
        virtual void getWorldInitialTransform(Vec3d& pos, float& angle, bool& flip, Vec2d& scale) const;
        virtual void getParentTransform(Vec3d& pos, float& angle, bool& flip, Vec2d& scale) const;
        /// kind 1: first load by a scene; 3: reset without touching the current transform.
        virtual void onLoaded(uint32_t hotReloadKind);
        virtual void onFinalizeLoad(bool hotReload);
        virtual void finalizeLoadStep() { onFinalizeLoad(false); }
        virtual void unloadResources(bool hotReload);
        virtual void unloadResourcesStep() { unloadResources(false); }
        virtual void onLoadReset(bool enable, uint32_t kind);
        virtual void storeSnapshot() {}
        virtual void prepareForLoad();
        virtual void onDestroy(bool hotReload);
        virtual void update(float /*dt*/) {}
        virtual void postUpdate() {}
        virtual void batchPrimitives(const ViewVector& /*views*/) {}
        virtual void batchPrimitives2D(const ViewVector& /*views*/) {}
        virtual void onEvent(Event* event);
        virtual void onSceneActive();
        virtual void onSceneActiveStep() { onSceneActive(); }
        virtual void onSceneInactive();
        virtual void onSceneInactiveStep() { onSceneInactive(); }
        virtual void onBecomeActive() { setActive(true); }
        virtual void onBecomeInactive() { setActive(false); }
        virtual bool startsPaused() const { return m_startForcedPaused; }
        virtual void reregisterInActorsManager() {}
        virtual void onPickableNotify(uint32_t /*what*/) {}
        virtual TemplatePickable* requestTemplate(const Path& /*path*/) { return nullptr; }
        virtual void onResourceLoaded() {}
        virtual void onResourceUnloaded() {}
        virtual void onPosChanged(const Vec3d& /*oldPos*/) {}
        virtual void onDepthChanged(float /*oldZ*/) {}
        virtual void onAngleChanged(float /*oldAngle*/) {}
        virtual void onPosAngleChanged(const Vec3d& /*oldPos*/, float /*oldAngle*/) {}
        virtual void onScaleChanged(const Vec2d& /*oldScale*/) {}
        virtual void onFlipChanged() {}
        /// The actor fetches its template here.
        virtual void acquireTemplate() {}
        /// A hint from the frame's walk, called on objects a few places ahead of the one it
        /// updates: stage 1 loads the fields update and the walk read, each later stage what
        /// the fields loaded by the stage before point to. Changes nothing.
        virtual void prefetchForUpdate(uint32_t stage) const;

        // ---- State bits
        uint32_t getStateBits() const { return m_stateBits.load(std::memory_order_acquire); }
        /// A hint for passes over many objects: starts loading the state bits and the enabled flag.
        void prefetchState() const
        {
            __builtin_prefetch(&m_stateBits);
            __builtin_prefetch(&m_enabled);
        }
        bool isAsyncLoading() const { return hasBit(kAsyncLoading); }
        void setAsyncLoading(bool on) { setBit(kAsyncLoading, on); }
        bool isSerializable() const { return hasBit(kSerializable); }
        void setSerializable(bool on) { setBit(kSerializable, on); }
        bool isOnLoadedDone() const { return hasBit(kOnLoadedDone); }
        bool isTemplateAcquired() const { return hasBit(kTemplateAcquired); }
        bool isOnFinalizeLoadedDone() const { return hasBit(kOnFinalizeLoadedDone); }
        bool getIsSceneActive() const { return hasBit(kSceneActive); }
        bool isRequestedLoading() const { return hasBit(kRequestedLoading); }
        bool isPhysicalReady() const { return hasBit(kPhysicalReady); }
        bool isActive() const { return hasBit(kActive); }
        /// Only the bit: the activation calls are onBecomeActive / onBecomeInactive.
        void setActive(bool on) { setBit(kActive, on); }
        bool getIs2D() const { return hasBit(kIs2D); }
        /// Also marks the world-update element as 2D.
        void setIs2D(bool on);
        bool getIs2DNoScreenRatio() const { return hasBit(kIs2DNoScreenRatio); }
        void setIs2DNoScreenRatio(bool on) { setBit(kIs2DNoScreenRatio, on); }
        bool getNeedsAspectRatioFix() const { return hasBit(kNeedsAspectRatioFix); }
        void setNeedsAspectRatioFix(bool on) { setBit(kNeedsAspectRatioFix, on); }
        bool isDestructionRequested() const { return hasBit(kDestructionRequested); }
        void setDestructionRequested(bool on) { setBit(kDestructionRequested, on); }
        bool isPendingUnregister() const { return hasBit(kPendingUnregister); }
        void setPendingUnregister(bool on) { setBit(kPendingUnregister, on); }
        bool isLoadedInPlace() const { return hasBit(kLoadedInPlace); }
        void setIsLoadedInPlace(bool on) { setBit(kLoadedInPlace, on); }

        // ---- Plain fields
        void enable()
        {
            m_enabled = true;
            syncElementState();
        }
        void disable()
        {
            m_enabled = false;
            syncElementState();
        }
        bool isEnabled() const { return m_enabled; }
        void setStartForcedPaused(bool on) { m_startForcedPaused = on; }
        const String8& getUserFriendly() const { return m_userFriendly; }
        void setUserFriendly(const String8& name);
        const StringID& getUserFriendlyID() const { return m_userFriendlyID; }
        void setLocalInitialPos2D(const Vec2d& pos) { m_localInitialPos2D = pos; }
        const Vec2d& getLocalInitialPos2D() const { return m_localInitialPos2D; }
        void setLocalInitialZ(float z) { m_localInitialZ = z; }
        const Vec2d& getOffset19x9() const { return m_offset19x9; }
        void setOffset19x9(const Vec2d& offset) { m_offset19x9 = offset; }
        const Vec2d& get19x9ScaleFactor() const { return m_scale19x9Factor; }
        void set19x9ScaleFactor(const Vec2d& factor) { m_scale19x9Factor = factor; }
        bool getLocalInitialFlip() const { return m_localInitialFlip; }
        void setLocalInitialFlip(bool flip) { m_localInitialFlip = flip; }
        float getLocalInitialRot() const { return m_localInitialRot.ToRadians(); }
        TemplatePickable* getTemplate() const { return m_template; }
        const Path& getTemplatePath() const { return m_templatePath; }
        void setTemplatePath(const Path& path) { m_templatePath = path; }
        const Path& getInstanceDataFile() const { return m_instanceDataFile; }
        void setInstanceDataFile(const Path& path) { m_instanceDataFile = path; }
        int32_t getDeviceSpeed() const { return m_deviceSpeed; }
        void setDeviceSpeed(int32_t mask) { m_deviceSpeed = mask; }
        bool getSkipped() const { return m_skipped; }
        void setSkipped(bool skipped = true) { m_skipped = skipped; }
        uint32_t getIdentityIndex() const { return m_identityIndex; }
        void setIdentityIndex(uint32_t index) { m_identityIndex = index; }
        Scene* getScene() const { return m_scene; }
        /// The element's allow-update flag follows the scene's world.
        void setScene(Scene* scene);
        WorldUpdateElement* getWorldUpdateElement() const { return m_worldUpdateElement; }
        /// Called by the world manager when it creates or releases the element.
        void setWorldUpdateElement(WorldUpdateElement* element)
        {
            m_worldUpdateElement = element;
            syncElementState();
        }
        void setUpdateGroup(uint32_t group);
        void setUpdateLayer(uint32_t layer);
        ResourceContainer& getResourceContainer() { return m_resourceContainer; }
        const ResourceContainer& getResourceContainer() const { return m_resourceContainer; }
        const ObjectPathList& getUpdateDependencyList() const { return m_updateDependencyList; }
        ObjectPathList& getUpdateDependencyList() { return m_updateDependencyList; }

        // ---- Lifecycle helpers
        void loadTemplate();
        void releaseTemplate();
        /// The base name (cut before its first '@'; this object's name when empty) or
        /// "base@n" with the smallest n from 1 that neither the scene nor the list holds.
        void makeUniqueUserFriendly(String8& out, Scene* scene, const String8& baseName,
                                    const vector<String8>* takenNames = nullptr);
        /// Releases whatever the object went through, in reverse order.
        void shutdown(bool releaseTemplateToo);
        void updateEnabledFromPause();

        // ---- Resources
        void requestLoading();
        void releaseLoading();
        bool updatePhysicalReady();
        ResourceID addResource(uint32_t type, const Path& path);
        void removeResource(const ResourceID& id) { m_resourceContainer.removeResource(id); }
        void addChildContainer(ResourceContainer* child);
        void removeChildContainer(ResourceContainer* child);

        // ---- Identity: keys the checkpoint data, must stay byte for byte.
        /// "absolutePath[templateName](sceneName)identityIndex".
        String8 getIdentityString() const;
        uint32_t getIdentityId() const;
        float getSubSceneDepth() const;

        // ---- Placement
        static const Vec2d& getReferenceScreenSize();
        /// The main viewport in pixels; the reference screen when there is no usable viewport.
        static Vec2d getMainViewportSize();
        /// The main viewport's aspect exceeds 1.8: placed objects and binds apply their 19:9
        /// offsets and factors at load.
        static bool isWideScreen();
        static Vec2d getScreenRatioFactor(bool unused = false);
        static Vec2d getInverseScreenRatioFactor(bool noAspectFix);

        Vec3d getPos() const;
        Vec2d get2DPos() const;
        Vec2d getScale() const;
        float getDepth() const { return m_pos.z(); }
        float getAngle() const { return m_angle; }
        bool getIsFlipped() const { return m_isFlipped; }
        const AABB& getAABB() const { return m_aabb; }
        const AABB3d& getAABB3d() const { return m_aabb3d; }
        Vec3d getLocalInitialPos() const;
        World* getWorld() const;

        uint32_t setPos(const Vec3d& pos) { return setPosInternal(pos, true); }
        uint32_t set2DPos(const Vec2d& pos) { return setPos(Vec3d(pos.x(), pos.y(), getDepth())); }
        uint32_t setDepth(float z) { return setDepthInternal(true, z); }
        uint32_t setAngle(float angle) { return setAngleInternal(true, angle); }
        void setPosAndAngle(const Vec3d& pos, float angle);
        /// Angle, then position, without the change notifications (a world reset placing a
        /// holder must not carry its sub-scene along).
        void setPosAndAngleSilently(const Vec3d& pos, float angle)
        {
            setAngleInternal(false, angle);
            setPosInternal(pos, false);
        }
        void setScale(const Vec2d& scale, bool unused = false);
        void setIsFlipped(bool flip);

        void setAABB(const AABB& box);
        void setAABB3d(const AABB3d& box);
        void growAABB(const AABB& box);
        void growAABB3d(const AABB3d& box);
        void translateAABBs(const Vec3d& delta);
        void scaleAABBs(const Vec2d& ratio);

        Vec3d getLocalPos() const;
        void setLocalPos(const Vec3d& pos);
        void setLocal2DPos(const Vec2d& pos);
        float getLocalAngle() const;
        void setLocalAngle(float angle);

        Vec3d getWorldInitialPos() const;
        float getWorldInitialZ() const;
        float getWorldInitialRot() const;
        Vec2d getWorldInitialScale() const;
        bool getWorldInitialFlip() const;
        void setWorldInitialPos(const Vec3d& pos, bool useCurrent, Scene* scene, bool keepZ);
        void setWorldInitialZ(bool useCurrent, Scene* scene, float z);
        void setWorldInitialRot(bool useCurrent, Scene* scene, float angle);
        void setWorldInitialScale(const Vec2d& scale, bool useCurrent, Scene* scene);
        void setWorldInitialFlip(bool flip, bool useCurrent, Scene* scene);
        void setWorldInitialTransform(const Vec3d& pos, float angle, bool flip, bool keepZ, Scene* scene);
        void setLocalInitialPos(const Vec3d& pos);
        void setLocalInitialScale(const Vec2d& scale) { m_localInitialScale = scale; }
        void setLocalInitialRot(float radians) { m_localInitialRot = Angle(radians); }
        void resetTransformToInitial();
        void storeTransformAsInitial();

        void transformVector2D(Vec2d& v) const;
        void transformPoint2D(Vec2d& v) const;
        void transformPoint3D(Vec3d& v) const;
        void inverseTransformVector2D(Vec2d& v) const;
        void inverseTransformPoint2D(Vec2d& v) const;
        void getTransformMatrix(simd_tyg::Matrix44& out, bool unused = false) const;
        bool isVisible(const Camera* camera) const;

    protected:
        /// For acquireTemplate: the template the database handed out (null clears it).
        void setTemplate(TemplatePickable* templ) { m_template = templ; }

        uint32_t setPosInternal(const Vec3d& pos, bool notify);
        uint32_t setDepthInternal(bool notify, float z);
        uint32_t setAngleInternal(bool notify, float angle);

    private:
        // The loader thread fills an object while the main thread asks whether it still loads:
        // the bits share one word, so every change is one atomic operation.
        bool hasBit(uint32_t bit) const { return (m_stateBits.load(std::memory_order_acquire) & bit) != 0; }
        void setBit(uint32_t bit, bool on)
        {
            if (on)
                m_stateBits.fetch_or(bit, std::memory_order_acq_rel);
            else
                m_stateBits.fetch_and(~bit, std::memory_order_acq_rel);
            if ((bit & kPhysicalReady) != 0)
                syncElementState();
        }
        /// The element keeps copies of the enabled and physically-ready flags: every change of
        /// either goes through here.
        void syncElementState();
        /// The sub-scene actor holding this object's scene, or null.
        SubSceneActor* getHolder() const;
        /// Scene-active but not active: the world update keeps its cell only on request.
        bool needsCellRefresh() const { return getIsSceneActive() && !isActive(); }
        void refreshWorldUpdate();

        // The world update's walk reads every object from the state bits to the position:
        // kept together at the start, they cost it two cache lines, rarely three.
        std::atomic<uint32_t> m_stateBits{kSerializable};
        bool m_enabled = true;
        bool m_startForcedPaused = false;
        WorldUpdateElement* m_worldUpdateElement = nullptr; // owned by the world update
        AABB m_aabb;
        AABB3d m_aabb3d;
        Vec3d m_pos;              // 2D objects: x, y in reference-screen units
        StringID m_userFriendlyID;
        String8 m_userFriendly;
        Vec2d m_localInitialPos2D;
        Vec2d m_offset19x9;
        float m_localInitialZ = 0.0f;
        Angle m_localInitialRot;
        float m_angle = 0.0f;     // radians
        Vec2d m_localInitialScale = Vec2d(1.0f, 1.0f);
        Vec2d m_scale19x9Factor = Vec2d(1.0f, 1.0f);
        bool m_localInitialFlip = false;
        bool m_isFlipped = false;
        Vec2d m_scale = Vec2d(1.0f, 1.0f); // 2D objects: reference-screen units
        TemplatePickable* m_template = nullptr; // owned by the template database
        Path m_templatePath;
        Path m_instanceDataFile;
        int32_t m_deviceSpeed = -1;
        bool m_skipped = false;
        uint32_t m_identityIndex = 0;
        Scene* m_scene = nullptr;
        ResourceContainer m_resourceContainer;
        ObjectPathList m_updateDependencyList;
    };

    /// The world position under a screen point on the plane at depth z, through the main view;
    /// (0, 0, z) when there is no main view or the ray never meets the plane.
    Vec3d getWorldPosFromScreen(const Vec2d& screenPoint, float z);

    /// The pickable's current placement: its position and angle, its scale when useScale (else
    /// (1, 1)) and its flip when useFlip (else none). The identity for null.
    Transform3d getWorldTransform(const Pickable* pickable, bool useFlip, bool useScale);
}
