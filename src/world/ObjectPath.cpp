#include "world/ObjectPath.h"

#include "core/serialize/CSerializerObject.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <cstring>
#include <strings.h>

namespace TYG
{
    namespace
    {
        constexpr char kSeparator = '|';

        // "", "." and ".." all climb one scene: the segment is compared with ".." over its own length.
        bool isParentSegment(const char* segment, uint32_t length)
        {
            return length <= 2 && strncasecmp(segment, "..", length) == 0;
        }

        bool namesMatchNoCase(const String8& a, const String8& b)
        {
            return a.getLen() == b.getLen() && a.equals(b, true);
        }

        /// The sub-scene of the first sub-scene actor of scene named like name; null when none.
        Scene* findSubScene(const Scene* scene, const String8& name)
        {
            const vector<SubSceneActor*>& actors = scene->getSubSceneActors();
            for (uint32_t i = 0; i < actors.size(); ++i)
            {
                if (namesMatchNoCase(actors[i]->getUserFriendly(), name))
                    return actors[i]->getSubScene();
            }
            return nullptr;
        }

        /// The first scene of the first world, in index order, whose file path matches name
        /// ignoring ASCII case; null when none.
        Scene* findTopScene(const String8& name)
        {
            // Main thread only (the callers check); the list lock pairs with the changes.
            WorldManager* manager = WorldManager::getptr();
            if (manager == nullptr)
                return nullptr;
            String8 wanted(name);
            wanted.toLower();
            return manager->findRootSceneByPath(wanted);
        }

        Scene* holderScene(const Scene* scene)
        {
            const SubSceneActor* holder = scene->getSubSceneActorHolder();
            return holder != nullptr ? holder->getScene() : nullptr;
        }

        /// Step 4 of both resolutions: only a pickable is answered, and cached.
        BaseObject* acceptCandidate(BaseObject* candidate, const ObjectPath& path)
        {
            if (candidate == nullptr || !candidate->IsClassCRC(Pickable::GetClassCRCStatic()))
                return nullptr;
            path.setObjRef(candidate->getRef());
            return candidate;
        }

        BaseObject* cachedObject(const ObjectPath& path)
        {
            return path.getObjRef().isValid() ? path.getObjRef().getObject() : nullptr;
        }
    }

    void ObjectPath::Level::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializeObjectGroupOpen(serializer, static_cast<uint32_t>(sizeof(Level)), 8))
        {
            serializer->SerializeField(nullptr, name, flags);
            serializer->SerializeField(nullptr, isParent, flags);
            serializeObjectGroupClose(serializer);
        }
    }

    void ObjectPath::clear()
    {
        m_levels.clear();
        invalidate();
    }

    void ObjectPath::invalidate()
    {
        m_strId.clear();
        invalidateCache();
    }

    bool ObjectPath::operator==(const ObjectPath& other) const
    {
        if (m_isAbsolute != other.m_isAbsolute)
            return false;
        if (m_objRef.isValid() && other.m_objRef.isValid())
        {
            if (m_objRef != other.m_objRef)
                return false;
        }
        else if (m_strId != other.m_strId)
            return false;

        // From the innermost level out: paths usually differ near their target.
        uint32_t a = getNumLevels();
        uint32_t b = other.getNumLevels();
        while (a > 0 && b > 0)
        {
            if (m_levels[--a] != other.m_levels[--b])
                return false;
        }
        return a == 0 && b == 0;
    }

    void ObjectPath::toString(String8& out) const
    {
        for (uint32_t i = 0; i < getNumLevels(); ++i)
        {
            const Level& level = m_levels[i];
            if (level.isParent)
                out += "..";
            else
                out += level.name;
            out.appendChar(kSeparator);
        }
        out += m_strId;
    }

    void ObjectPath::toString(std::string& out) const
    {
        String8 text;
        toString(text);
        out.append(text.cStr(), text.getLen());
    }

    void ObjectPath::fromString(const String8& text)
    {
        clear();
        const char* chars = text.cStr();
        const uint32_t length = text.getLen();
        if (chars == nullptr || length == 0)
            return;

        const char* firstSeparator = static_cast<const char*>(std::memchr(chars, kSeparator, length));
        if (firstSeparator != nullptr)
        {
            int32_t iscIndex = -1;
            const bool hasIsc = text.strstr(".isc", false, &iscIndex) != nullptr;
            m_isAbsolute = hasIsc && iscIndex >= 0 && iscIndex < firstSeparator - chars;
        }

        uint32_t start = 0;
        for (uint32_t i = 0; i < length; ++i)
        {
            if (chars[i] != kSeparator)
                continue;
            const uint32_t segmentLength = i - start;
            Level level;
            if (isParentSegment(chars + start, segmentLength))
                level.isParent = true;
            else
                level.name.setText(chars + start, segmentLength);
            m_levels.push_back(level);
            start = i + 1;
        }
        m_strId.setText(chars + start, length - start);
    }

    void ObjectPath::fromString(const char* text)
    {
        fromString(String8(text != nullptr ? text : ""));
    }

    void ObjectPath::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializeObjectGroupOpen(serializer, static_cast<uint32_t>(sizeof(ObjectPath)), 8))
        {
            SerializeImpl(serializer, flags);
            serializeObjectGroupClose(serializer);
        }
    }

    void ObjectPath::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->Serialize(nullptr, m_levels, flags);
        serializer->SerializeField(nullptr, m_strId, flags);
        serializer->SerializeField(nullptr, m_isAbsolute, flags);
        if (serializer->isReading())
            invalidateCache();
    }

    bool buildAbsoluteObjectPath(const BaseObject* object, ObjectPath& out)
    {
        out.clear();
        const Pickable* pickable =
            object != nullptr ? object->DynamicCast<Pickable>(Pickable::GetClassCRCStatic()) : nullptr;
        if (pickable == nullptr)
            return false;

        // Innermost first; a chain longer than the table is refused rather than cut.
        const Scene* chain[ObjectPath::kMaxSceneDepth];
        uint32_t depth = 0;
        for (const Scene* scene = pickable->getScene(); scene != nullptr; scene = holderScene(scene))
        {
            if (depth == ObjectPath::kMaxSceneDepth)
                return false;
            chain[depth++] = scene;
        }
        while (depth > 0)
        {
            const Scene* scene = chain[--depth];
            ObjectPath::Level level;
            if (const SubSceneActor* holder = scene->getSubSceneActorHolder())
                level.name = holder->getUserFriendly();
            else
                scene->getPath().getString(level.name);
            out.addLevel(level);
        }
        out.setStrId(pickable->getUserFriendly());
        out.setObjRef(pickable->getRef());
        out.setIsAbsolute(true);
        return true;
    }

    bool makeRelativeObjectPath(const ObjectPath& from, const ObjectPath& to, ObjectPath& out)
    {
        out.invalidate();
        out.clear();
        if (!from.getIsAbsolute() || !to.getIsAbsolute())
            return false;

        uint32_t common = 0;
        while (common < from.getNumLevels() && common < to.getNumLevels() &&
               !(from.getLevel(common) != to.getLevel(common)))
            ++common;
        if (common == 0)
            return false;

        const BaseObject* origin = resolveAbsoluteObjectPath(from);
        const Pickable* originPickable =
            origin != nullptr ? origin->DynamicCast<Pickable>(Pickable::GetClassCRCStatic()) : nullptr;
        Scene* scene = originPickable != nullptr ? originPickable->getScene() : nullptr;
        if (scene == nullptr)
            return false;

        for (uint32_t i = from.getNumLevels(); i > common; --i)
        {
            scene = holderScene(scene);
            if (scene == nullptr)
                return false;
            out.addLevel({String8(), true});
        }
        for (uint32_t j = common; j < to.getNumLevels(); ++j)
        {
            scene = findSubScene(scene, to.getLevel(j).name);
            if (scene == nullptr)
                return false;
            out.addLevel({to.getLevel(j).name, false});
        }
        out.setStrId(to.getStrId());
        out.setObjRef(to.getObjRef());
        out.setIsAbsolute(false);
        return true;
    }

    bool buildRelativeObjectPath(const Pickable* from, const BaseObject* to, ObjectPath& out)
    {
        const Pickable* target = to != nullptr ? to->DynamicCast<Pickable>(Pickable::GetClassCRCStatic()) : nullptr;
        if (from == nullptr || target == nullptr || from->getScene() == nullptr || target->getScene() == nullptr ||
            from->getScene()->getWorld() != target->getScene()->getWorld())
            return false;
        ObjectPath fromPath;
        ObjectPath toPath;
        if (!buildAbsoluteObjectPath(from, fromPath) || !buildAbsoluteObjectPath(to, toPath))
            return false;
        return makeRelativeObjectPath(fromPath, toPath, out);
    }

    Scene* getSceneFromAbsolutePath(const ObjectPath& path)
    {
        // Absolute paths lead into the live worlds, which the main thread alone reads: a
        // loader resolves them when the main thread finishes its load.
        if (!path.getIsAbsolute() || path.getNumLevels() == 0 || WorldManager::isOffMainThread())
            return nullptr;
        Scene* scene = findTopScene(path.getLevel(0).name);
        for (uint32_t i = 1; i < path.getNumLevels() && scene != nullptr; ++i)
            scene = findSubScene(scene, path.getLevel(i).name);
        return scene;
    }

    BaseObject* resolveAbsoluteObjectPath(const ObjectPath& path)
    {
        if (!path.getIsAbsolute() || WorldManager::isOffMainThread())
            return nullptr;
        BaseObject* candidate = cachedObject(path);
        if (candidate == nullptr)
        {
            const Scene* scene = getSceneFromAbsolutePath(path);
            if (scene == nullptr)
                return nullptr;
            candidate = scene->getObjectByUserFriendly(path.getStrId());
        }
        return acceptCandidate(candidate, path);
    }

    BaseObject* resolveRelativeObjectPath(const Pickable* from, const ObjectPath& path)
    {
        if (path.getIsAbsolute())
            return nullptr;
        BaseObject* candidate = cachedObject(path);
        if (candidate == nullptr)
        {
            const Scene* scene = from != nullptr ? from->getScene() : nullptr;
            for (uint32_t i = 0; i < path.getNumLevels() && scene != nullptr; ++i)
            {
                const ObjectPath::Level& level = path.getLevel(i);
                scene = level.isParent ? holderScene(scene) : findSubScene(scene, level.name);
            }
            if (scene == nullptr)
                return nullptr;
            candidate = scene->getObjectByUserFriendly(path.getStrId());
        }
        return acceptCandidate(candidate, path);
    }

    namespace SceneObjectPathUtils
    {
        BaseObject* getObjectFromPath(const Pickable* from, const ObjectPath& path)
        {
            return path.getIsAbsolute() ? resolveAbsoluteObjectPath(path) : resolveRelativeObjectPath(from, path);
        }
    }
}
