#pragma once

#include <cstdint>

namespace TYG
{
    namespace MemoryId
    {
        /// Which part of the engine owns a block. The engine uses these by value.
        enum TYG_ALLOCATOR_IDS : uint32_t
        {
            ID_NEW = 1,               // plain operator new / new[]
            ID_STRING_POOL = 2,       // small-string pool records and slab
            ID_SAFE_ARRAY = 5,
            ID_WORLD = 6,
            ID_ANIMATION = 7,
            ID_TABLES = 9,            // tables built at start-up or at load
            ID_MANAGERS = 10,         // managers and adapters created at start-up
            ID_TREE = 12,             // tree nodes, hash-map buckets and items
            ID_VECTOR = 13,
            ID_PHYSICS = 14,
            ID_GRAPHIC_COMPONENTS = 15,
            ID_LIST = 16,             // list nodes and queue storage
            ID_STIMS = 18,
            ID_UI_MENUS = 22,
            ID_RESOURCES = 23,
            ID_ANIM_MESHES = 24,
            ID_GAME_MANAGER = 25,
            ID_DATA_OBJECTS = 26,
            ID_PARTICLES = 27,
            ID_FRIEZE = 29,
            ID_GFX = 31,
            ID_ANIM_DATA = 32,
            ID_ACTOR_OBJECTS = 33,
            ID_TEXTURES = 35,
            ID_VERTEX_BUFFERS = 36,   // vertex buffer records
            ID_ANIM_BONES = 39,
            ID_COMPONENTS = 48,
            ID_AI_ACTIONS = 50,
            ID_FACTORY = 54,          // objects created by class id and placed in load-in-place blocks
            ID_AUDIO = 58,
            ID_ARCHIVE = 59,          // memory-archive buffers and link tables
            ID_ONLINE = 62,
            ID_BEZIER_TREE = 66,
            ID_BUNDLES = 70,
            ID_JOBS = 72,
            ID_LOAD_IN_PLACE = 73,
            ID_SHADERS = 82,
            ID_SEQUENCE_TRAJECTORY = 86,
        };
    }
}
