#include "core/object/ObjectFactory.h"

#include "core/string/String8.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RTTITestClasses.h"

using namespace TYG;
using namespace RTTITest;

namespace
{
    // The listed factories from position `from` on: other suites may leave factories listed.
    std::vector<const ObjectFactory*> listedFrom(uint64_t from)
    {
        std::vector<const ObjectFactory*> listed;
        const ObjectFactory::FactoryList& list = ObjectFactory::getFactoryList();
        for (uint64_t i = from; i < list.size(); ++i)
            listed.push_back(list[i]);
        return listed;
    }

    bool isListed(const ObjectFactory* factory)
    {
        for (const ObjectFactory* listed : listedFrom(0))
            if (listed == factory)
                return true;
        return false;
    }
}

TEST(ObjectFactoryRecords, RegistrationFillsOneRecordPerCallInOrder)
{
    ObjectFactory factory("h9a.records");
    factory.RegisterObject<TestA>(TestA::GetClassCRCStatic());
    factory.RegisterObject<TestB>(TestB::GetClassCRCStatic());
    factory.RegisterObject<TestAligned>(TestAligned::GetClassCRCStatic());
    factory.RegisterObjectTemplate<TestNode, ResultX>(TestNode<ResultX>::GetClassCRCStatic());

    struct Case
    {
        uint32_t classCRC;
        const char* className;
        uint32_t size;
        uint32_t alignment;
    };
    const Case cases[] = {
        {TestA::GetClassCRCStatic(), TestA::GetClassNameStatic(), sizeof(TestA), 8},
        {TestB::GetClassCRCStatic(), TestB::GetClassNameStatic(), sizeof(TestB), 8},
        {TestAligned::GetClassCRCStatic(), TestAligned::GetClassNameStatic(), sizeof(TestAligned), 16},
        {TestNode<ResultX>::GetClassCRCStatic(), TestNode<ResultX>::GetClassNameStatic(), sizeof(TestNode<ResultX>), 8},
    };
    ASSERT_EQ(factory.getClasses().size(), std::size(cases));
    for (uint32_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const ObjectFactory::ClassInfo* info = factory.GetClassInfo(c.classCRC);
        ASSERT_EQ(info, &factory.getClasses()[i]) << c.className;
        EXPECT_EQ(info->classCRC, c.classCRC);
        EXPECT_EQ(info->className, c.className);
        EXPECT_EQ(info->size, c.size);
        EXPECT_EQ(info->alignment, c.alignment);
        EXPECT_EQ(info->templateResultName, nullptr);
        ASSERT_NE(info->createFunction, nullptr);
        ASSERT_NE(info->placementCreateFunction, nullptr);
        EXPECT_TRUE(info->isClassCRCFunction(TestRoot::GetClassCRCStatic()));
        EXPECT_FALSE(info->isClassCRCFunction(TestSibling::GetClassCRCStatic()));
    }

    // The record's functions are the class's own: heap, then placement at the record's alignment.
    const ObjectFactory::ClassInfo* aligned = factory.GetClassInfo(TestAligned::GetClassCRCStatic());
    std::unique_ptr<IRTTIObject> created(aligned->createFunction());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetObjectClassCRC(), TestAligned::GetClassCRCStatic());
    alignas(16) char storage[sizeof(TestAligned)];
    IRTTIObject* placed = aligned->placementCreateFunction(storage);
    EXPECT_EQ(static_cast<void*>(placed), static_cast<void*>(storage));
    EXPECT_EQ(placed->GetObjectClassCRC(), TestAligned::GetClassCRCStatic());
    placed->~IRTTIObject();

    EXPECT_EQ(factory.GetClassInfo(TestSibling::GetClassCRCStatic()), nullptr);
    EXPECT_EQ(factory.GetClassInfo(StringID::kInvalidValue), nullptr);
}

TEST(ObjectFactoryRecords, SecondRegistrationOfAnIdWinsAndTheFirstStays)
{
    ObjectFactory factory("h9a.duplicates");
    const uint32_t id = TestA::GetClassCRCStatic();
    factory.RegisterObject<TestA>(id);
    factory.RegisterObject<TestB>(id);
    ASSERT_EQ(factory.getClasses().size(), 2u);
    const ObjectFactory::ClassInfo* info = factory.GetClassInfo(id);
    EXPECT_EQ(info, &factory.getClasses()[1]);
    EXPECT_EQ(info->className, TestB::GetClassNameStatic());
    EXPECT_EQ(factory.getClasses()[0].className, TestA::GetClassNameStatic());
    EXPECT_EQ(factory.getClasses()[0].classCRC, id);
}

TEST(ObjectFactoryRecords, CreateObjectGivesTheRegisteredClassOrNull)
{
    ObjectFactory factory("h9a.create");
    factory.RegisterObject<TestB>(TestB::GetClassCRCStatic());
    factory.RegisterObject<TestSibling>(TestSibling::GetClassCRCStatic());

    std::unique_ptr<TestA> b(factory.CreateObject<TestA>(TestB::GetClassCRCStatic()));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetObjectClassCRC(), TestB::GetClassCRCStatic());
    std::unique_ptr<IRTTIObject> any(factory.CreateObject<IRTTIObject>(TestSibling::GetClassCRCStatic()));
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->GetObjectClassCRC(), TestSibling::GetClassCRCStatic());

    // An unknown id, and an id whose class is not the requested one, create nothing.
    const int before = TestRoot::s_constructed;
    EXPECT_EQ(factory.CreateObject<TestRoot>(TestA::GetClassCRCStatic()), nullptr);
    EXPECT_EQ(factory.CreateObject<TestA>(TestSibling::GetClassCRCStatic()), nullptr);
    EXPECT_EQ(TestRoot::s_constructed, before);
}

TEST(ObjectFactoryRegistry, GlobalFactoryExistsAndIsNeverListed)
{
    ObjectFactory& global = ObjectFactory::getGlobalFactory();
    EXPECT_STREQ(global.getName().cStr(), "globalFactory");
    EXPECT_EQ(&global, &ObjectFactory::getGlobalFactory());
    EXPECT_FALSE(isListed(&global));
    global.registerFactory();
    EXPECT_FALSE(isListed(&global));

    // Another factory of the same name is an ordinary factory and is listed.
    ObjectFactory namesake("globalFactory");
    EXPECT_TRUE(isListed(&namesake));
}

TEST(ObjectFactoryRegistry, NamesAreListedOnceByBytesAndRemovalKeepsOrder)
{
    const uint64_t start = ObjectFactory::getFactoryList().size();
    auto first = std::make_unique<ObjectFactory>("h9a.Events");
    auto second = std::make_unique<ObjectFactory>("h9a.Components");
    auto sameBytes = std::make_unique<ObjectFactory>("h9a.Events");
    auto otherCase = std::make_unique<ObjectFactory>("h9a.events");
    auto third = std::make_unique<ObjectFactory>("h9a.AIActions");

    using List = std::vector<const ObjectFactory*>;
    EXPECT_EQ(listedFrom(start), (List{first.get(), second.get(), otherCase.get(), third.get()}));

    // Listing twice would leave a dangling entry behind after destruction.
    second->registerFactory();
    EXPECT_EQ(listedFrom(start), (List{first.get(), second.get(), otherCase.get(), third.get()}));

    // The refused namesake leaves; the listed one of the same name stays.
    sameBytes.reset();
    EXPECT_EQ(listedFrom(start), (List{first.get(), second.get(), otherCase.get(), third.get()}));

    second.reset();
    EXPECT_EQ(listedFrom(start), (List{first.get(), otherCase.get(), third.get()}));
    first.reset();
    EXPECT_EQ(listedFrom(start), (List{otherCase.get(), third.get()}));

    // Once the first holder of a name is gone, the name can be listed again.
    auto reused = std::make_unique<ObjectFactory>("h9a.Events");
    EXPECT_EQ(listedFrom(start), (List{otherCase.get(), third.get(), reused.get()}));

    reused.reset();
    third.reset();
    otherCase.reset();
    EXPECT_EQ(ObjectFactory::getFactoryList().size(), start);
}
