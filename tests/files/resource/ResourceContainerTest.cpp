#include "core/template/TemplateObj.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"

#include <gtest/gtest.h>

using namespace TYG;

namespace
{
    class ResourceContainerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            for (ResourceContainer* c : {&m_root, &m_mid, &m_leaf})
                m_manager.registerResourceContainer(c, "test");
        }
        void TearDown() override
        {
            for (ResourceContainer* c : {&m_leaf, &m_mid, &m_root})
            {
                c->clear();
                c->removeFromParents();
                m_manager.unregisterResourceContainer(c);
            }
        }

        ResourceManager m_manager;
        ResourceContainer m_root, m_mid, m_leaf;
    };

    TEST_F(ResourceContainerTest, EmptyContainerLoadsAtOnceAndUnloadNeverWraps)
    {
        m_root.load();
        EXPECT_TRUE(m_root.isLoaded());
        m_root.unload();
        EXPECT_FALSE(m_root.isLoaded());
        m_root.unload();
        EXPECT_EQ(m_root.getLoadCount(), 0u);
    }

    TEST_F(ResourceContainerTest, SamePathTwiceGivesTwoEntriesForOneResource)
    {
        const ResourceID a = m_root.addResource(ResourceType_Texture, Path("c/a.tga"));
        const ResourceID b = m_root.addResource(ResourceType_Texture, Path("c/a.tga"));
        ASSERT_TRUE(a.isValid());
        EXPECT_EQ(a, b);
        EXPECT_EQ(m_root.getResources().size(), 2u);
        EXPECT_EQ(a.getResource()->getLogicClients(), 2u);
        EXPECT_FALSE(m_root.addResource(1, Path("c/a.tga")).isValid());
        EXPECT_FALSE(m_root.addResource(14, Path("c/a.tga")).isValid());
        EXPECT_EQ(m_root.getResources().size(), 2u);

        m_root.removeResource(a);
        EXPECT_EQ(m_root.getResources().size(), 1u);
        EXPECT_EQ(a.getResource()->getLogicClients(), 1u);
        m_root.removeResource(ResourceID::Invalid); // not held: nothing
        EXPECT_EQ(m_root.getResources().size(), 1u);
    }

    TEST_F(ResourceContainerTest, ChildrenLoadAndUnloadWithTheirParent)
    {
        const ResourceID r = m_root.addResource(ResourceType_Texture, Path("n/root.tga"));
        const ResourceID l = m_leaf.addResource(ResourceType_AnimTrack, Path("n/leaf.anm"));
        m_root.addChild(&m_mid);
        m_mid.addChild(&m_leaf);
        EXPECT_TRUE(m_root.hasChild(&m_mid));
        EXPECT_FALSE(m_root.hasChild(&m_leaf));

        m_root.load();
        m_root.load();
        m_root.unload();
        EXPECT_EQ(m_leaf.getLoadCount(), 1u);
        EXPECT_EQ(r.getResource()->getPhysicClients(), 1u);
        EXPECT_EQ(l.getResource()->getPhysicClients(), 1u);
        EXPECT_FALSE(m_root.isLoaded());

        // Once the data is in, the whole tree reports loaded.
        r.getResource()->setPhysicallyLoaded(true);
        l.getResource()->setPhysicallyLoaded(true);
        m_root.updateLoadedState();
        EXPECT_TRUE(m_root.isLoaded());
        EXPECT_TRUE(m_leaf.isLoaded());

        // A resource without data added to the leaf invalidates every ancestor.
        m_leaf.addResource(ResourceType_Texture, Path("n/late.tga"));
        EXPECT_FALSE(m_leaf.isLoaded());
        EXPECT_FALSE(m_mid.isLoaded());
        EXPECT_FALSE(m_root.isLoaded());

        ResourceIDList all;
        m_root.getAllResources(all);
        EXPECT_EQ(all.size(), 3u);

        m_root.unload();
        EXPECT_EQ(m_leaf.getLoadCount(), 0u);
        EXPECT_EQ(l.getResource()->getPhysicClients(), 0u);
        EXPECT_FALSE(m_leaf.isLoaded());
    }

    TEST_F(ResourceContainerTest, AddingAnUnloadedChildInvalidatesAncestors)
    {
        m_root.addChild(&m_mid);
        m_root.load();
        ASSERT_TRUE(m_root.isLoaded());
        const ResourceID l = m_leaf.addResource(ResourceType_Texture, Path("u/leaf.tga"));
        m_mid.addChild(&m_leaf);
        EXPECT_EQ(m_leaf.getLoadCount(), 1u) << "loaded once per load of its new parent";
        EXPECT_EQ(l.getResource()->getPhysicClients(), 1u);
        EXPECT_FALSE(m_mid.isLoaded());
        EXPECT_FALSE(m_root.isLoaded());

        // removeChild unloads the child and unlinks both sides.
        m_mid.removeChild(&m_leaf);
        EXPECT_EQ(m_leaf.getLoadCount(), 0u);
        EXPECT_TRUE(m_leaf.getParents().size() == 0);
        m_root.unload();
    }

    TEST_F(ResourceContainerTest, ClearGivesBackEveryLoadButKeepsTheCount)
    {
        const ResourceID r = m_root.addResource(ResourceType_Texture, Path("k/a.tga"));
        m_root.addChild(&m_leaf);
        m_root.load();
        m_root.load();
        m_root.clear();
        EXPECT_EQ(r.getResource()->getPhysicClients(), 0u);
        EXPECT_EQ(r.getResource()->getLogicClients(), 0u);
        EXPECT_EQ(m_leaf.getLoadCount(), 0u);
        EXPECT_EQ(m_leaf.getParents().size(), 0u);
        EXPECT_EQ(m_root.getLoadCount(), 2u);
        EXPECT_FALSE(m_root.isLoaded());
        m_root.unload();
        m_root.unload();
    }

    TEST_F(ResourceContainerTest, FailedResourceCountsAsReady)
    {
        const ResourceID failed = m_root.addResource(ResourceType_Texture, Path("f/missing.tga"));
        const ResourceID good = m_root.addResource(ResourceType_Texture, Path("f/good.tga"));
        m_root.load();
        EXPECT_FALSE(m_root.isLoaded());
        failed.getResource()->setState(ResourceState::LoadFailed);
        good.getResource()->setPhysicallyLoaded(true);
        m_root.updateLoadedState();
        EXPECT_TRUE(m_root.isLoaded());
        m_root.unload();
    }

    TEST_F(ResourceContainerTest, UnknownChildIdsAreSkipped)
    {
        m_root.addChild(&m_leaf);
        m_manager.unregisterResourceContainer(&m_leaf);
        ResourceIDList all;
        m_root.getAllResources(all);
        m_root.load();
        m_root.unload();
        m_root.removeAllChildren();
        EXPECT_EQ(m_root.getChildren().size(), 0u);
        m_leaf.removeFromParents(); // its parent no longer knows it by id: the loop still ends
        EXPECT_EQ(m_leaf.getParents().size(), 0u);
        m_manager.registerResourceContainer(&m_leaf, "test");
    }

    class TextureTemplate : public TemplateObj
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TextureTemplate, TemplateObj)

        bool onTemplateLoaded(bool hotReload) override
        {
            createResourceContainer(hotReload);
            return true;
        }
        void onTemplateDelete(bool hotReload) override { releaseResourceContainer(hotReload); }
    };

    TEST(TemplateObjResources, AddAndRemoveGoThroughTheRegisteredContainer)
    {
        ResourceManager manager;
        TextureTemplate tpl;
        EXPECT_FALSE(tpl.addResource(ResourceType_Texture, Path("t/a.tga")).isValid()) << "no container yet";
        tpl.onTemplateLoaded(false);
        ASSERT_NE(tpl.getResourceContainer(), nullptr);
        const uint32_t id = tpl.getResourceContainer()->getId();
        EXPECT_EQ(manager.getContainer(id), tpl.getResourceContainer());

        ResourceID texture = tpl.addResource(ResourceType_Texture, Path("t/a.tga"));
        ASSERT_TRUE(texture.isValid());
        EXPECT_EQ(texture.getResource()->getLogicClients(), 1u);
        tpl.removeResource(texture);
        EXPECT_EQ(texture.getResource()->getLogicClients(), 0u);
        EXPECT_EQ(tpl.getResourceContainer()->getResources().size(), 0u);

        tpl.onTemplateDelete(false);
        EXPECT_EQ(manager.getContainer(id), nullptr);
    }
}
