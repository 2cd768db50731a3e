#include "world/BaseObject.h"

#include "WorldTestEnv.h"

#include "core/object/IdServer.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    using TYG::BaseObject;
    using TYG::IdServer;
    using TYG::ObjectRef;

    class BaseObjectTest : public TYG::test::WorldTest
    {
    };

    TEST_F(BaseObjectTest, ConstructionRegistersAHandleThatResolvesToTheObject)
    {
        BaseObject object;
        EXPECT_EQ(object.getObjectType(), BaseObject::eBaseObject);
        ASSERT_TRUE(object.getRef().isValid());
        EXPECT_EQ(object.getRef().getObject(), &object);
    }

    TEST_F(BaseObjectTest, DestructionFreesTheSlotSoKeptRefsResolveToNull)
    {
        ObjectRef kept;
        {
            BaseObject object;
            kept = object.getRef();
            EXPECT_EQ(m_idServer->getPendingCount(0), 0u);
        }
        EXPECT_EQ(kept.getObject(), nullptr);
        EXPECT_EQ(m_idServer->getPendingCount(0), 1u);
    }

    TEST_F(BaseObjectTest, CopyGetsItsOwnHandleAndTheSameType)
    {
        BaseObject source;
        source.setObjectType(BaseObject::eScene);
        BaseObject copy(source);
        EXPECT_EQ(copy.getObjectType(), BaseObject::eScene);
        ASSERT_TRUE(copy.getRef().isValid());
        EXPECT_NE(copy.getRef(), source.getRef());
        EXPECT_EQ(copy.getRef().getObject(), &copy);
        EXPECT_EQ(source.getRef().getObject(), &source);
    }

    TEST_F(BaseObjectTest, EarlyReleaseThenInvalidateFreesTheSlotOnce)
    {
        ObjectRef kept;
        {
            BaseObject object;
            kept = object.getRef();
            object.unregisterRef();
            EXPECT_EQ(object.getRef(), kept);  // the handle keeps its value
            EXPECT_EQ(kept.getObject(), nullptr);
            object.invalidateRef();
            EXPECT_FALSE(object.getRef().isValid());
        }
        EXPECT_EQ(m_idServer->getPendingCount(0), 1u);
    }

    TEST(BaseObjectNoServerTest, WithoutAnIdServerTheHandleIsInvalid)
    {
        ASSERT_EQ(IdServer::getptr(), nullptr);
        BaseObject object;
        EXPECT_FALSE(object.getRef().isValid());
    }

    TEST_F(BaseObjectTest, ClassIdentityAndFactoryCreation)
    {
        BaseObject object;
        EXPECT_TRUE(object.IsClassCRC(BaseObject::GetClassCRCStatic()));
        EXPECT_STREQ(object.GetObjectClassName(), "BaseObject");
        EXPECT_TRUE(object.IsClassNameNoCase("baseobject"));
        std::unique_ptr<TYG::IRTTIObject> made(object.CreateNewObject());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetObjectClassCRC(), BaseObject::GetClassCRCStatic());
    }
}
