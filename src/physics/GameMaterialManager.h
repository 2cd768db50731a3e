#pragma once

#include "core/containers/KeyArray.h"
#include "core/thread/Mutex.h"

#include <cstdint>

namespace TYG
{
    class GameMaterial_Template;
    class Path;
    class StringID;

    /// Requests and releases game materials by path and finds the loaded ones by the string id
    /// of their path. Materials register themselves when they load, from whichever thread loads
    /// them: the list is guarded.
    class GameMaterialManager
    {
    public:
        /// The manager, made on first use.
        static GameMaterialManager* get();
        /// The manager; null before the first get and after destroy.
        static GameMaterialManager* getptr();
        /// Destroys and frees the manager; the next get makes a new one.
        static void destroy();

        GameMaterialManager();
        // Virtual: the game installs a manager of its own class, destroyed through this one.
        virtual ~GameMaterialManager();
        GameMaterialManager(const GameMaterialManager&) = delete;
        GameMaterialManager& operator=(const GameMaterialManager&) = delete;

        /// Null when the path cannot be loaded or its template is in error.
        const GameMaterial_Template* requestGameMaterial(const Path& path);
        /// Gives back one request of the material; null is ignored.
        void releaseGameMaterial(const GameMaterial_Template* material);
        /// The first registered material of the path's string id; null for the invalid id or
        /// a path whose material is not loaded.
        const GameMaterial_Template* getGameMaterial(const StringID& pathId) const;

        /// Appends the material under its path's id, even when the id is already there.
        void registerMaterial(GameMaterial_Template* material);
        /// Removes the first entry of the material's path id, keeping the others' order.
        void unregisterMaterial(GameMaterial_Template* material);

        uint32_t getMaterialCount() const;

    protected:
        /// The template database's material of the path (the game asks for its own class).
        virtual const GameMaterial_Template* requestMaterialTemplate(const Path& path);

    private:
        friend class GameMaterial_Template;
        /// Drops every entry holding the material, whatever its key: a template destroyed
        /// without its delete hook must not stay reachable.
        void forgetMaterial(const GameMaterial_Template* material);

        KeyArray<const GameMaterial_Template*> m_materials; // key: string id of the file path
        mutable Mutex m_mutex;
    };
}
