#include "world/Actor.h"
#include "world/BaseObject.h"
#include "frieze/Frise.h"
#include "frieze/MetaFrieze.h"
#include "world/Pickable.h"
#include "physics/PolyLine.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"

#include "WorldTestEnv.h"

#include "core/memory/Memory.h"
#include "core/object/ObjectFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
    using namespace TYG;

    uint32_t s_lastCategory = 0;
    void* recordingMallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
    {
        s_lastCategory = id;
        return Memory::defaultHooks().mallocCategory(size, id);
    }

    class PlacedObjectsTest : public test::WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            m_savedHook = Memory::hooks().mallocCategory;
        }
        void TearDown() override
        {
            Memory::hooks().mallocCategory = m_savedHook;
            WorldTest::TearDown();
        }

        Memory::MallocCategoryHook m_savedHook = nullptr;
    };

    struct ClassCase
    {
        const char* name;
        uint32_t classId;
        bool (*isClassStatic)(uint32_t);
        IRTTIObject* (*create)();
        IRTTIObject* (*place)(char*);
        BaseObject::ObjectType type;
        uint32_t memoryId;   // of a creation by class id
        uint32_t parentId;   // the chain continues with this class
        std::vector<unsigned char> (*roundTrip)();
    };

    template <class T>
    ClassCase makeCase(BaseObject::ObjectType type, uint32_t memoryId, uint32_t parentId)
    {
        return {T::GetClassNameStatic(),
                T::GetClassCRCStatic(),
                &T::IsClassCRCStatic,
                []() -> IRTTIObject* { return T::CreateNewObjectStatic(); },
                [](char* storage) -> IRTTIObject* { return T::CreatePlacementNewObjectStatic(storage); },
                type,
                memoryId,
                parentId,
                []() {
                    T source;
                    return test::roundTrip<T>(test::writeBinary(source, 0x80));
                }};
    }

    std::vector<ClassCase> classCases()
    {
        return {
            makeCase<BaseObject>(BaseObject::eBaseObject, 54, 0u),
            makeCase<Scene>(BaseObject::eScene, 6, BaseObject::GetClassCRCStatic()),
            makeCase<Actor>(BaseObject::eActor, 53, Pickable::GetClassCRCStatic()),
            makeCase<SubSceneActor>(BaseObject::eActor, 53, Actor::GetClassCRCStatic()),
            makeCase<Frise>(BaseObject::eFrise, 29, Pickable::GetClassCRCStatic()),
            makeCase<MetaFrieze>(BaseObject::eMetaFrieze, 65, Pickable::GetClassCRCStatic()),
            makeCase<PolyLine>(BaseObject::ePolyLine, 54, BaseObject::GetClassCRCStatic()),
        };
    }

    TEST_F(PlacedObjectsTest, IdentityTypeAndAllocation)
    {
        Memory::hooks().mallocCategory = &recordingMallocCategory;
        for (const ClassCase& c : classCases())
        {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.classId, StrToCRC(c.name));
            EXPECT_TRUE(c.isClassStatic(c.classId));
            EXPECT_TRUE(c.isClassStatic(BaseObject::GetClassCRCStatic()));
            if (c.parentId > 1)
            {
                EXPECT_TRUE(c.isClassStatic(c.parentId));
            }
            EXPECT_FALSE(c.isClassStatic(StrToCRC("Event")));

            s_lastCategory = 0;
            std::unique_ptr<IRTTIObject> made(c.create());
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(s_lastCategory, c.memoryId);
            EXPECT_EQ(made->GetObjectClassCRC(), c.classId);
            EXPECT_TRUE(made->IsClassCRC(c.parentId > 1 ? c.parentId : c.classId));
            BaseObject* object = static_cast<BaseObject*>(made.get());
            EXPECT_EQ(object->getObjectType(), c.type);
            EXPECT_EQ(object->getRef().getObject(), object);

            // Placement creation builds in the caller's storage and allocates nothing.
            alignas(16) static char storage[4096];
            s_lastCategory = 0;
            IRTTIObject* placed = c.place(storage);
            ASSERT_EQ(static_cast<void*>(placed), static_cast<void*>(storage));
            EXPECT_EQ(placed->GetObjectClassCRC(), c.classId);
            placed->~IRTTIObject();
        }
    }

    TEST_F(PlacedObjectsTest, PickableClassesChainThroughPickable)
    {
        SubSceneActor actor;
        EXPECT_TRUE(actor.IsClassCRC(Actor::GetClassCRCStatic()));
        EXPECT_TRUE(actor.IsClassCRC(Pickable::GetClassCRCStatic()));
        EXPECT_TRUE(actor.IsClassCRC(BaseObject::GetClassCRCStatic()));
        PolyLine line;
        EXPECT_FALSE(line.IsClassCRC(Pickable::GetClassCRCStatic()));
        Scene scene;
        EXPECT_FALSE(scene.IsClassCRC(Pickable::GetClassCRCStatic()));
    }

    TEST_F(PlacedObjectsTest, ByteRoundTripOfEveryClass)
    {
        for (const ClassCase& c : classCases())
        {
            SCOPED_TRACE(c.name);
            c.roundTrip();
        }
    }

    TEST_F(PlacedObjectsTest, FactoryRegistersTheSixClassesInOrder)
    {
        ObjectFactory factory(String8("BaseObject"));
        registerBaseObjectClasses(factory);
        const uint32_t ids[] = {Scene::GetClassCRCStatic(), Actor::GetClassCRCStatic(),
                                SubSceneActor::GetClassCRCStatic(), Frise::GetClassCRCStatic(),
                                PolyLine::GetClassCRCStatic(), MetaFrieze::GetClassCRCStatic()};
        for (uint32_t id : ids)
        {
            std::unique_ptr<BaseObject> made(factory.CreateObject<BaseObject>(id));
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->GetObjectClassCRC(), id);
        }
        EXPECT_EQ(factory.CreateObject<BaseObject>(Pickable::GetClassCRCStatic()), nullptr);
    }

    TEST_F(PlacedObjectsTest, SceneKnowsItsObjectsAndSubSceneHolder)
    {
        Scene outer;
        Scene inner;
        SubSceneActor holder;
        Actor door;
        outer.registerPickable(&holder);
        outer.registerPickable(&holder);  // once only
        holder.setSubScene(&inner);
        inner.registerPickable(&door);
        EXPECT_EQ(outer.getPickableList().size(), 1u);
        ASSERT_EQ(outer.getSubSceneActors().size(), 1u);
        EXPECT_EQ(inner.getSubSceneActorHolder(), &holder);
        EXPECT_EQ(door.getScene(), &inner);
        EXPECT_EQ(outer.getSubSceneActorHolder(), nullptr);
        inner.unregisterPickable(&door);
        EXPECT_EQ(door.getScene(), nullptr);
        EXPECT_TRUE(inner.getPickableList().empty());
        outer.unregisterPickable(&holder); // scenes own what they list
    }
}
