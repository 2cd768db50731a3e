#pragma once

#include "core/math/Vec3d.h"
#include "core/object/ActorRef.h"
#include "core/object/ObjectRef.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"
#include "files/path/Path.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    class ResourceContainer;

    /// The parameters of one actor spawn; a copyable value (the request lists hold copies).
    class SpawnActorInfo
    {
    public:
        enum Flags : uint8_t
        {
            Flag_Async = 0x01,
            Flag_DoInit = 0x02,
            Flag_KeepDepth = 0x04,
            Flag_Serializable = 0x08,
        };

        void setFriendlyName(const String8& name) { m_friendlyName = name; }
        const String8& getFriendlyName() const { return m_friendlyName; }
        /// World position; rewritten as the scene-local value once the actor is placed.
        void setStartPos(const Vec3d& pos) { m_startPos = pos; }
        const Vec3d& getStartPos() const { return m_startPos; }
        void setStartAngle(float radians) { m_startAngle = radians; }
        float getStartAngle() const { return m_startAngle; }
        void setStartFlip(bool flip) { m_startFlip = flip; }
        bool getStartFlip() const { return m_startFlip; }
        /// A template ("tpl") or an actor instance file ("act").
        void setPath(const Path& path) { m_path = path; }
        const Path& getPath() const { return m_path; }
        /// For a sub-scene actor: the scene file it holds.
        void setScenePath(const Path& path) { m_scenePath = path; }
        const Path& getScenePath() const { return m_scenePath; }
        void setParentResourceContainer(ResourceContainer* container) { m_parentResourceContainer = container; }
        ResourceContainer* getParentResourceContainer() const { return m_parentResourceContainer; }
        void setSceneRef(const ObjectRef& scene) { m_scene = scene; }
        const ObjectRef& getSceneRef() const { return m_scene; }
        /// Null clears the reference.
        void setActor(Actor* actor);
        const ActorRef& getActor() const { return m_actor; }
        /// Archived actor data, used instead of the path when it holds a byte or more.
        void setArchive(const ArchiveMemory& data) { m_data = data; }
        const ArchiveMemory& getArchive() const { return m_data; }
        ArchiveMemory& getArchive() { return m_data; }

        bool getIsAsync() const { return (m_flags & Flag_Async) != 0; }
        void setIsAsync(bool on) { setFlag(Flag_Async, on); }
        bool getDoInit() const { return (m_flags & Flag_DoInit) != 0; }
        void setDoInit(bool on) { setFlag(Flag_DoInit, on); }
        bool getKeepDepth() const { return (m_flags & Flag_KeepDepth) != 0; }
        void setKeepDepth(bool on) { setFlag(Flag_KeepDepth, on); }
        bool getIsSerializable() const { return (m_flags & Flag_Serializable) != 0; }
        void setIsSerializable(bool on) { setFlag(Flag_Serializable, on); }

        /// Set on the loader thread when the actor could not be loaded; the finishing deletes it.
        bool getLoadFailed() const { return m_loadFailed; }
        void setLoadFailed(bool failed) { m_loadFailed = failed; }

    private:
        void setFlag(uint8_t flag, bool on) { m_flags = on ? uint8_t(m_flags | flag) : uint8_t(m_flags & ~flag); }

        String8 m_friendlyName;
        Vec3d m_startPos;
        float m_startAngle = 0.0f; // radians
        bool m_startFlip = false;
        Path m_path;
        Path m_scenePath;
        ResourceContainer* m_parentResourceContainer = nullptr; // not owned
        ObjectRef m_scene;
        ActorRef m_actor;
        ArchiveMemory m_data;
        uint8_t m_flags = Flag_Async | Flag_DoInit | Flag_KeepDepth;
        bool m_loadFailed = false; // the loader's answer, carried back with the copy
    };
}
