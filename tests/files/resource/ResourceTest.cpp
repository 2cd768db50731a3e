#include "animation/AnimManager.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceID.h"
#include "files/resource/ResourceLoader.h"
#include "MemoryFileManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace TYG;

namespace
{
    TEST(ResourceLoader, CreatesEveryTypeByValue)
    {
        struct Case
        {
            uint32_t type;
            const char* path;
            bool hasClass;
        };
        const Case cases[] = {
            {0, "t/a.tga", true},     {1, "t/a.x", false},      {2, "t/a.anm", true},  {3, "t/a.skl", true},
            {4, "t/a.pbk", true},     {5, "t/a.x", false},      {6, "t/a.m3d", true},  {7, "t/a.s3d", true},
            {8, "t/a.a3d", true},     {9, "t/a.asc", true},     {10, "t/a.x", false},  {11, "t/a.vid", true},
            {12, "t/a.vid", true},    {13, "t/a.bnk", true},    {14, "t/a.x", false},  {99, "t/a.x", false},
        };
        ResourceLoader loader;
        for (const Case& c : cases)
        {
            Resource* resource = loader.createResource(Path(c.path), c.type);
            EXPECT_EQ(resource != nullptr, c.hasClass) << "type " << c.type;
            if (resource == nullptr)
                continue;
            EXPECT_EQ(resource->getType(), c.type);
            EXPECT_TRUE(resource->IsClassCRC(Resource::GetClassCRCStatic()));
            EXPECT_EQ(resource->getState(), ResourceState::Idle);
            EXPECT_EQ(resource->getLogicClients(), 0u);
            EXPECT_FALSE(resource->isPhysicallyLoaded());
            EXPECT_EQ(resource->getPath(), Path(c.path));
            delete resource;
        }
    }

    TEST(ResourceLoader, EmptyImagesArePlaceholderTexturesCountedAsLoaded)
    {
        ResourceLoader loader;
        EXPECT_EQ(loader.newEmptyResource(ResourceType_AnimTrack), nullptr);

        Resource* first = loader.newEmptyResource(ResourceType_Texture);
        Resource* second = loader.newEmptyResource(ResourceType_Texture);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // The counter is process-wide: other tests may have drawn numbers already.
        unsigned int n = 0;
        ASSERT_EQ(std::sscanf(first->getPath().getBasename(), "createemptyimage_%u.dummy", &n), 1)
            << first->getPath().getBasename();
        char expected[64];
        std::snprintf(expected, sizeof(expected), "createemptyimage_%u.dummy", n + 1);
        EXPECT_STREQ(second->getPath().getBasename(), expected);
        for (Resource* r : {first, second})
        {
            EXPECT_EQ(r->getType(), uint32_t(ResourceType_Texture));
            EXPECT_EQ(r->getLogicClients(), 1u);
            EXPECT_EQ(r->getPhysicClients(), 1u);
            EXPECT_EQ(r->getState(), ResourceState::Idle);
            EXPECT_TRUE(r->isPhysicallyLoaded());
            // Filled by its owner: no file to read.
            EXPECT_TRUE(r->tryLoadFile());
        }
        loader.deleteUnmanagedResource(first);
        loader.deleteUnmanagedResource(second);
        loader.deleteUnmanagedResource(nullptr);
    }

    TEST(Resource, LoadsItsFileAndChecksAnimationExtensions)
    {
        TYG::Test::MemoryFileManager files;
        const std::vector<unsigned char> bytes = {1, 2, 3, 4};
        for (const char* name : {"d/a.anm", "d/b.skl", "d/c.pbk", "d/d.asc", "d/e.tga", "d/wrong.skl", "d/f.bnk"})
            files.put(name, bytes);
        // A patch bank is read through the animation manager: the smallest bank, no templates.
        AnimManager anims;
        files.put("d/c.pbk", {0, 0, 0, 20, 0, 0, 0, 1, 0x3F, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        // Vertex animation data is read too: the smallest, the version and eight empty lists.
        std::vector<unsigned char> emptyAsc(36, 0);
        emptyAsc[3] = 14;
        files.put("d/d.asc", emptyAsc);

        struct Case
        {
            uint32_t type;
            const char* path;
            bool loads;
        };
        const Case cases[] = {
            {ResourceType_AnimTrack, "d/a.anm", false}, // four bytes are no track: refused
            {ResourceType_AnimSkeleton, "d/b.skl", false}, // four bytes are no skeleton: refused
            {ResourceType_AnimPatchBank, "d/c.pbk", true},  {ResourceType_AnimMeshVertex, "d/d.asc", true},
            {ResourceType_Texture, "d/e.tga", true},        {ResourceType_SoundBank, "d/f.bnk", true},
            {ResourceType_AnimTrack, "d/wrong.skl", false}, // a file of another kind is refused
            {ResourceType_Texture, "d/missing.tga", false}, {ResourceType_VideoStreamed, "d/none.vid", true},
        };
        ResourceLoader loader;
        for (const Case& c : cases)
        {
            Resource* resource = loader.createResource(Path(c.path), c.type);
            ASSERT_NE(resource, nullptr);
            EXPECT_EQ(resource->tryLoadFile(), c.loads) << c.path;
            resource->setPhysicallyLoaded(c.loads);
            resource->releasePhysicalData();
            EXPECT_FALSE(resource->isPhysicallyLoaded());
            resource->flushPhysicalData(); // twice is safe
            delete resource;
        }
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
    }

    TEST(Resource, ClientCountsNeverWrapAndStartTheUnloadDelay)
    {
        ResourceLoader loader;
        Resource* resource = loader.createResource(Path("c/a.tga"), ResourceType_Texture);
        ASSERT_NE(resource, nullptr);
        resource->removeLogicClient();
        resource->removePhysicClient(3.0f);
        EXPECT_EQ(resource->getLogicClients(), 0u);
        EXPECT_EQ(resource->getPhysicClients(), 0u);
        EXPECT_FLOAT_EQ(resource->getUnloadDelay(), 0.0f);

        resource->addPhysicClient();
        resource->addPhysicClient();
        EXPECT_TRUE(resource->isLoadRequested());
        resource->removePhysicClient(5.0f);
        EXPECT_FLOAT_EQ(resource->getUnloadDelay(), 0.0f) << "a client is left";
        resource->removePhysicClient(5.0f);
        EXPECT_FLOAT_EQ(resource->getUnloadDelay(), 5.0f);
        EXPECT_FALSE(resource->isLoadRequested());
        delete resource;
    }

    TEST(ResourceID, ComparesByResourceAndOrdersByPath)
    {
        ResourceLoader loader;
        Resource* a = loader.createResource(Path("o/a.tga"), ResourceType_Texture);
        Resource* b = loader.createResource(Path("o/b.tga"), ResourceType_Texture);
        Resource* a2 = loader.createResource(Path("o/a.tga"), ResourceType_AnimTrack);
        const ResourceID idA(a), idB(b), idA2(a2);

        EXPECT_EQ(idA, ResourceID(a));
        EXPECT_NE(idA, idA2) << "same path, another resource";
        EXPECT_EQ(idA < idB, a->getPath() < b->getPath());
        EXPECT_EQ(idB < idA, b->getPath() < a->getPath());
        EXPECT_FALSE(idA < idA2);
        EXPECT_FALSE(idA2 < idA);
        EXPECT_TRUE(ResourceID::Invalid < idA);
        EXPECT_FALSE(idA < ResourceID::Invalid);
        EXPECT_FALSE(ResourceID::Invalid < ResourceID::Invalid);

        ResourceID copy = idA;
        EXPECT_TRUE(copy.isValid());
        copy.invalidate();
        EXPECT_EQ(copy, ResourceID::Invalid);
        delete a;
        delete b;
        delete a2;
    }
}
