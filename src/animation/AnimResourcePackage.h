#pragma once

#include "animation/AnimPathAABB.h"
#include "animation/TextureBankPath.h"
#include "animation/TextureBankResourceID.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/KeyArray.h"
#include "core/math/AABB.h"
#include "files/path/Path.h"
#include "files/resource/ResourceID.h"

#include <cstdint>

namespace TYG
{
    class AnimSkeleton;
    class AnimTrack;
    class CSerializerObject;
    class ResourceContainer;

    /// Names the files an animated object needs (one skeleton, tracks with their boxes, texture
    /// banks) and turns them into resources.
    class AnimResourcePackage
    {
    public:
        using TextureBankPathList = vector<TextureBankPath, MemoryId::ID_VECTOR>;
        using AnimPathAABBList = vector<AnimPathAABB, MemoryId::ID_VECTOR>;
        /// Loaded banks by bank name; the sub-animation set owns it and the materials.
        using BankTable = KeyArray<TextureBankResourceID>;
        /// Bank names already handled in one pass over several packages; the earlier one wins.
        using NameList = vector<StringID, MemoryId::ID_VECTOR>;

        const Path& getSkeletonPath() const { return m_skeletonPath; }
        void setSkeletonPath(const Path& path) { m_skeletonPath = path; }
        TextureBankPathList& getTextureBankPath() { return m_textureBankPath; }
        const TextureBankPathList& getTextureBankPath() const { return m_textureBankPath; }
        AnimPathAABBList& getAnimPathAABB() { return m_animPathAABB; }
        const AnimPathAABBList& getAnimPathAABB() const { return m_animPathAABB; }
        const ResourceID& getSkeletonResource() const { return m_skeletonResource; }
        const AABB& getGlobalBoundingBox() const { return m_globalBoundingBox; }
        const KeyArray<ResourceID>& getTracks() const { return m_tracks; }

        /// Adds the skeleton and the tracks to the container, keys the tracks by name and makes
        /// the global box from the tracks' boxes mirrored in y.
        void onLoaded(ResourceContainer& container);
        /// For each bank with a path and a name not in done: adds its patch bank to the
        /// container, makes its material (memory id 7), fills the table and appends the name.
        void loadTextureBanks(ResourceContainer& container, BankTable& bankTable, NameList& done) const;
        /// As loadTextureBanks, but the patch banks are looked up, not added, and no container
        /// takes the materials' resources.
        void findTextureBanks(BankTable& bankTable, NameList& done) const;
        /// Gives each bank's material of the table its own shader back.
        void restoreBankShaders(BankTable& bankTable, NameList& done) const;

        /// False when the name is missing; otherwise whether the stored id is valid.
        bool getTrackResource(const StringID& name, ResourceID& out) const;
        /// Null when missing or not loaded.
        AnimTrack* getTrack(const StringID& name) const;
        /// Null when there is no skeleton resource or it holds no skeleton.
        AnimSkeleton* getSkeleton() const;
        /// Some track animates alpha (flag bit 0).
        bool tracksUsesAlpha() const;
        /// Some track has a valid scissor box.
        bool tracksUsesScissor() const;

        /// The list becomes other, then the own entries whose names other lacks.
        void mergeTextureBankPaths(const TextureBankPathList& other);
        /// Releases the storage of the track table.
        void freeTracks();

        /// skeletonPath, textureBankPath, animPathAABB, then the flags 1, 0, 2.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        void makeTextureBanks(ResourceContainer* container, BankTable& bankTable, NameList& done) const;

        Path m_skeletonPath;
        TextureBankPathList m_textureBankPath;
        AnimPathAABBList m_animPathAABB;
        // Carried through the data, not read at run time.
        bool m_reservedFlag0 = false;
        bool m_reservedFlag1 = false;
        bool m_reservedFlag2 = false;
        ResourceID m_skeletonResource;
        KeyArray<ResourceID> m_tracks; // track name -> track resource
        AABB m_globalBoundingBox;
    };
}
