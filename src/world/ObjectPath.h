#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/ObjectRef.h"
#include "core/string/String8.h"
#include "world/Fwd.h"

#include <cstdint>
#include <string>

namespace TYG
{
    class CSerializerObject;

    /// Name of an object that survives saving and loading: the user-friendly name of the
    /// object plus the scene levels (sub-scene actors) that lead to the scene holding it.
    /// Text form: "level|level|name", a parent level written "..".
    class ObjectPath
    {
    public:
        struct Level
        {
            /// Sub-scene actor's user-friendly name; for level 0 of an absolute path the top
            /// scene's file path; empty for a parent level.
            String8 name;
            bool isParent = false;

            bool operator!=(const Level& other) const { return isParent != other.isParent || name != other.name; }
            bool operator==(const Level& other) const { return !(*this != other); }
            /// Its own object group: name, then the parent flag.
            void Serialize(CSerializerObject* serializer, uint32_t flags);
        };

        /// Deepest scene nesting a path is built through; deeper chains are refused.
        static constexpr uint32_t kMaxSceneDepth = 50;

        ObjectPath() = default;
        ObjectPath(const ObjectPath& other) = default;
        ObjectPath& operator=(const ObjectPath& other) = default;
        explicit ObjectPath(const String8& text) { fromString(text); }

        uint32_t getNumLevels() const { return static_cast<uint32_t>(m_levels.size()); }
        const Level& getLevel(uint32_t index) const { return m_levels[index]; }
        bool addLevel(const Level& level) { return m_levels.push_back(level); }

        const String8& getStrId() const { return m_strId; }
        void setStrId(const char* strId)
        {
            m_strId = strId;
            invalidateCache();
        }
        void setStrId(const String8& strId)
        {
            m_strId = strId;
            invalidateCache();
        }

        // The cache changes through constant paths too: resolution fills it.
        const ObjectRef& getObjRef() const { return m_objRef; }
        void setObjRef(const ObjectRef& ref) const { m_objRef = ref; }
        void invalidateCache() const { m_objRef.invalidate(); }

        bool getIsAbsolute() const { return m_isAbsolute; }
        void setIsAbsolute(bool isAbsolute) { m_isAbsolute = isAbsolute; }

        /// Empties the levels and the name; the absolute flag stays.
        void clear();
        /// Empties the name and the cache.
        void invalidate();
        bool isValid() const { return !m_strId.isEmpty(); }

        /// Same absolute flag, same target (cached handles when both are set, else names)
        /// and the same levels.
        bool operator==(const ObjectPath& other) const;
        bool operator!=(const ObjectPath& other) const { return !(*this == other); }

        /// Appends the text form.
        void toString(String8& out) const;
        void toString(std::string& out) const;
        /// Replaces the path with the one the text names.
        void fromString(const String8& text);
        void fromString(const char* text);

        /// The path's object group (see SerializeImpl).
        void Serialize(CSerializerObject* serializer, uint32_t flags);
        /// What a serializer runs for an object-path field (CSerializerObject::serializeObjectPath).
        static void serializeFields(ObjectPath& path, CSerializerObject* serializer) { path.Serialize(serializer, 0); }
        /// Levels, name, absolute flag; the cache is never written.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags);

    private:
        vector<Level, MemoryId::ID_VECTOR> m_levels;  // outermost first
        String8 m_strId;
        mutable ObjectRef m_objRef;  // last resolution; may be stale
        bool m_isAbsolute = false;
    };

    /// Builds the absolute path of a pickable: top scene file, then the sub-scene actors down to
    /// its scene. A nesting deeper than kMaxSceneDepth leaves out cleared and returns false.
    bool buildAbsoluteObjectPath(const BaseObject* object, ObjectPath& out);
    /// Path from one object's scene to another object's, both in one world; false otherwise.
    bool buildRelativeObjectPath(const Pickable* from, const BaseObject* to, ObjectPath& out);
    /// Relative path between two absolute paths sharing their top scene; false otherwise.
    bool makeRelativeObjectPath(const ObjectPath& from, const ObjectPath& to, ObjectPath& out);
    /// The scene an absolute path's levels lead to, searched over the loaded worlds; null when none.
    Scene* getSceneFromAbsolutePath(const ObjectPath& path);
    /// The pickable an absolute path names (cached in the path); null when none.
    BaseObject* resolveAbsoluteObjectPath(const ObjectPath& path);
    /// The pickable a relative path names from the scene of from (cached in the path); null when none.
    BaseObject* resolveRelativeObjectPath(const Pickable* from, const ObjectPath& path);

    namespace SceneObjectPathUtils
    {
        /// Absolute paths resolve from the worlds, relative ones from the given object.
        BaseObject* getObjectFromPath(const Pickable* from, const ObjectPath& path);
    }
}
