#include "camera/CameraControllerManager.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/IdServer.h"
#include "gameplay/CameraSubjectComponent.h"
#include "world/Actor.h"
#include "BinaryStream.h"

#include <gtest/gtest.h>

#include <memory>

namespace TYG::test::CameraSubjectComponentTest
{
    class CameraSubjectTest : public ::testing::Test
    {
    protected:
        // An actor at pos with scale carrying a subject component of the template.
        Actor* makeSubject(const Vec2d& pos, const Vec2d& scale, const CameraSubjectComponent_Template* templ)
        {
            Actor* actor = make(pos, scale);
            ActorComponent* component = templ->createComponent();
            component->setTemplate(const_cast<CameraSubjectComponent_Template*>(templ));
            actor->addComponent(component);
            component->SetActor(actor);
            return actor;
        }
        Actor* make(const Vec2d& pos, const Vec2d& scale)
        {
            actors.push_back(std::make_unique<Actor>());
            Actor* actor = actors.back().get();
            actor->setPos(Vec3d(pos.x(), pos.y(), 0.0f));
            actor->setScale(scale);
            return actor;
        }

        std::unique_ptr<IdServer> idServer = std::make_unique<IdServer>();
        std::vector<std::unique_ptr<Actor>> actors;
    };

    TEST_F(CameraSubjectTest, SubjectBoxFollowsPositionScaleAndOffset)
    {
        struct Case
        {
            const char* name;
            Vec2d pos, scale, min, max, offset;
            Vec2d expectedMin, expectedMax;
        };
        const Case cases[] = {
            {"defaults", {10, 0}, {2, 3}, {-1, -1}, {1, 1}, {0, 0}, {8, -3}, {12, 3}},
            {"offset in scale units", {0, 0}, {2, 2}, {0, 0}, {1, 2}, {1, -1}, {2, -2}, {4, 2}},
            // A negative scale swaps the corners' roles; they are not reordered.
            {"mirrored", {5, 5}, {-1, 1}, {-1, -2}, {3, 2}, {0, 0}, {6, 3}, {2, 7}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            CameraSubjectComponent_Template templ;
            templ.setBox(c.min, c.max, c.offset);
            Actor* actor = makeSubject(c.pos, c.scale, &templ);
            const AABB box = actor->GetComponent<CameraSubjectComponent>()->getSubjectAABB();
            EXPECT_EQ(box.getMin(), c.expectedMin);
            EXPECT_EQ(box.getMax(), c.expectedMax);
            AABB followed;
            ASSERT_TRUE(CameraControllerManager::getSubjectAABB(actor->getRef(), followed));
            EXPECT_EQ(followed.getMin(), c.expectedMin);
            EXPECT_EQ(followed.getMax(), c.expectedMax);
            actors.clear();
        }
    }

    TEST_F(CameraSubjectTest, ActorsWithoutTheComponentAreFollowedByAUnitBox)
    {
        Actor* plain = make(Vec2d(4, -2), Vec2d(3, 3));
        AABB box;
        ASSERT_TRUE(CameraControllerManager::getSubjectAABB(plain->getRef(), box));
        EXPECT_EQ(box.getMin(), Vec2d(3.5f, -2.5f));
        EXPECT_EQ(box.getMax(), Vec2d(4.5f, -1.5f));

        // A reference to nothing gives no box.
        const ObjectRef gone = plain->getRef();
        actors.clear();
        const AABB before(Vec2d(1, 1), Vec2d(2, 2));
        box = before;
        EXPECT_FALSE(CameraControllerManager::getSubjectAABB(gone, box));
        EXPECT_EQ(box.getMin(), before.getMin());
    }

    TEST_F(CameraSubjectTest, SubjectsRegisterAndUnregisterWithTheManager)
    {
        CameraControllerManager* manager = CameraControllerManager::create<CameraControllerManager>(1);
        ASSERT_NE(manager, nullptr);
        Actor* a = make(Vec2d(0, 0), Vec2d(1, 1));
        Actor* b = make(Vec2d(1, 0), Vec2d(1, 1));

        EXPECT_TRUE(manager->registerSubject(a->getRef()));
        EXPECT_FALSE(manager->registerSubject(a->getRef()));
        EXPECT_TRUE(manager->registerSubject(b->getRef()));
        EXPECT_EQ(manager->getSubjectCount(), 2u);

        CameraControllerManager::unregisterSubjectFromManagers(1, a->getRef());
        EXPECT_FALSE(manager->isSubject(a->getRef()));
        EXPECT_TRUE(manager->isSubject(b->getRef()));
        EXPECT_EQ(manager->getUnregisterCount(), 1u);
        // Unregistering what is not followed does no harm.
        manager->unregisterSubject(a->getRef());
        EXPECT_EQ(manager->getSubjectCount(), 1u);
        // Another mask leaves this manager alone; a clear drops every subject.
        CameraControllerManager::unregisterSubjectFromManagers(2, b->getRef());
        EXPECT_TRUE(manager->isSubject(b->getRef()));
        CameraControllerManager::clearManagers(1);
        EXPECT_EQ(manager->getSubjectCount(), 0u);

        CameraControllerManager::destroyManagers();
    }

    TEST(CameraSubjectData, TemplateRoundTripsItsBox)
    {
        CameraSubjectComponent_Template source;
        source.setBox(Vec2d(-2, -3), Vec2d(4, 5), Vec2d(0.5f, -0.25f));
        const std::vector<unsigned char> bytes = TYG::Test::writeBinary(source, 0x80);
        EXPECT_EQ(TYG::Test::roundTrip<CameraSubjectComponent_Template>(bytes), bytes);
        CameraSubjectComponent_Template back;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, back, 0x40));
        EXPECT_EQ(back.getBoundingBoxMin(), Vec2d(-2, -3));
        EXPECT_EQ(back.getBoundingBoxMax(), Vec2d(4, 5));
        EXPECT_EQ(back.getOffset(), Vec2d(0.5f, -0.25f));

        // The component itself holds nothing: its getters answer the defaults without a template.
        CameraSubjectComponent component;
        EXPECT_EQ(component.getBoundingBoxMin(), Vec2d(-1, -1));
        EXPECT_EQ(component.getBoundingBoxMax(), Vec2d(1, 1));
        EXPECT_EQ(source.getComponentClassCRC(), CameraSubjectComponent::GetClassCRCStatic());
    }
}
