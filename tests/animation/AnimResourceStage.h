#pragma once

// A resource manager without its loading thread whose loader makes the engine's animation
// resources and plain textures, with helpers that put data objects into resources as a load
// would. The package and sub-animation set tests build their worlds on it.

#include "AnimPatchBankGolden.h"
#include "AnimResourceFactory.h"
#include "AnimSkeletonGolden.h"

#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchBankResource.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimSkeletonResource.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackResource.h"
#include "core/memory/MemoryId.h"
#include "files/path/Path.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace TYG::Test
{
    class AnimResourceStage : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (ResourceManager::getptr() != nullptr)
                GTEST_SKIP() << "another resource manager exists";
            m_manager = std::make_unique<ResourceManager>();
            m_manager->setCreateHook(&createAnimResource);
        }

        /// The containers go first: they give their users back to the manager.
        void TearDown() override
        {
            m_containers.clear();
            m_manager.reset();
        }

        ResourceContainer& newContainer()
        {
            m_containers.push_back(std::make_unique<ResourceContainer>());
            return *m_containers.back();
        }

        static ResourceID find(const char* path, uint32_t type)
        {
            return ResourceManager::getptr()->getResource(Path(path), type);
        }

        /// A track of that many bone lists, flags and scissor box into the registered resource.
        static AnimTrack* putTrack(const char* path, uint32_t bones, uint32_t flags = 0, bool scissor = false)
        {
            const ResourceID id = find(path, ResourceType_AnimTrack);
            EXPECT_TRUE(id.isValid()) << path;
            if (!id.isValid())
                return nullptr;
            AnimTrack* track = new (MemoryId::ID_ANIMATION) AnimTrack;
            track->m_lastFrame = 9.0f;
            track->m_bonesLists.resize(bones);
            track->m_flags = flags;
            if (scissor)
                track->m_scissor = AABB(Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f));
            // setTrack does not free the track it replaces.
            AnimTrackResource* resource = static_cast<AnimTrackResource*>(id.getResource());
            resource->flushPhysicalData();
            resource->setTrack(track);
            return track;
        }

        /// The three-bone golden skeleton into the registered resource.
        static AnimSkeleton* putSkeleton(const char* path)
        {
            const ResourceID id = find(path, ResourceType_AnimSkeleton);
            EXPECT_TRUE(id.isValid()) << path;
            if (!id.isValid())
                return nullptr;
            AnimSkeleton* skeleton = new (MemoryId::ID_ANIMATION) AnimSkeleton;
            const std::vector<uint8_t> bytes = AnimSkeletonGolden::bytes();
            EXPECT_TRUE(skeleton->loadBytes(bytes.data(), static_cast<unsigned int>(bytes.size())));
            static_cast<AnimSkeletonResource*>(id.getResource())->setOwnerData(skeleton);
            return skeleton;
        }

        /// The one-template golden bank into the registered resource.
        static AnimPatchBank* putBank(const char* path)
        {
            const ResourceID id = find(path, ResourceType_AnimPatchBank);
            EXPECT_TRUE(id.isValid()) << path;
            if (!id.isValid())
                return nullptr;
            AnimPatchBank* bank = new (MemoryId::ID_ANIMATION) AnimPatchBank;
            const std::vector<unsigned char> bytes = AnimPatchBankGolden::image().bytes();
            EXPECT_TRUE(bank->loadBytes(bytes.data(), static_cast<unsigned int>(bytes.size())));
            static_cast<AnimPatchBankResource*>(id.getResource())->setOwnerData(bank);
            return bank;
        }

        std::unique_ptr<ResourceManager> m_manager;
        std::vector<std::unique_ptr<ResourceContainer>> m_containers;
    };
}
