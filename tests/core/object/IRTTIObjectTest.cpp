#include "core/object/IRTTIObject.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/StringID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "RTTITestClasses.h"

void RTTITest::TestSerialized::SerializeImpl(TYG::CSerializerObject* serializer, uint32_t flags)
{
    TestA::SerializeImpl(serializer, flags);
    serializer->serializeU32(nullptr, m_value);
}

namespace TYG::test::irtti_object_test
{
    using namespace TYG;
    using namespace RTTITest;

    namespace
    {
        // Records the id and size of every categorised allocation, then forwards to the default hook.
        // A fixed table: the hook must not allocate itself.
        struct AllocationRecorder
        {
            struct Call
            {
                uint32_t id;
                uint64_t size;
            };
            static inline Call calls[256];
            static inline uint32_t count = 0;
            static inline bool fail = false;

            static void* mallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
            {
                if (count < std::size(calls))
                    calls[count++] = Call{static_cast<uint32_t>(id), size};
                return fail ? nullptr : defaultMallocCategory(size, id);
            }
        };

        class RTTICreation : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                m_saved = Memory::hooks();
                AllocationRecorder::count = 0;
                AllocationRecorder::fail = false;
                TestRoot::s_constructed = 0;
                Memory::hooks().mallocCategory = &AllocationRecorder::mallocCategory;
            }
            void TearDown() override
            {
                Memory::hooks() = m_saved;
            }

            // Only the allocations of the given id: the test framework allocates too.
            static std::vector<uint64_t> sizesOf(uint32_t id)
            {
                const uint32_t count = AllocationRecorder::count;
                std::vector<uint64_t> sizes;
                for (uint32_t i = 0; i < count; ++i)
                    if (AllocationRecorder::calls[i].id == id)
                        sizes.push_back(AllocationRecorder::calls[i].size);
                return sizes;
            }

            Memory::HookTable m_saved{};
        };
    }

    TEST(RTTIClassIds, AreTheStringIdOfTheBareNameAtCompileTime)
    {
        static_assert(TestB::GetClassCRCStatic() == StringID::make("TestB").GetValue());
        struct Case
        {
            uint32_t classCRC;
            const char* staticName;
            const char* name;
        };
        const Case cases[] = {
            {TestRoot::GetClassCRCStatic(), TestRoot::GetClassNameStatic(), "TestRoot"},
            {TestA::GetClassCRCStatic(), TestA::GetClassNameStatic(), "TestA"},
            {TestB::GetClassCRCStatic(), TestB::GetClassNameStatic(), "TestB"},
            {TestAbstract::GetClassCRCStatic(), TestAbstract::GetClassNameStatic(), "TestAbstract"},
            {TestNode<ResultX>::GetClassCRCStatic(), TestNode<ResultX>::GetClassNameStatic(), "TestNode"},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.classCRC, StringID(c.name).GetValue()) << c.name;
            EXPECT_STREQ(c.staticName, c.name);
        }
        // The name is one object: every call gives the same address.
        EXPECT_EQ(TestB::GetClassNameStatic(), TestB::GetClassNameStatic());

        TestB b;
        const IRTTIObject& object = b;
        EXPECT_EQ(object.GetObjectClassCRC(), TestB::GetClassCRCStatic());
        EXPECT_EQ(object.GetObjectClassName(), TestB::GetClassNameStatic());
    }

    TEST(RTTIClassIds, TypeTestsWalkTheBaseChainAndStopAtTheRoot)
    {
        const uint32_t rootName = StringID("IRTTIObject").GetValue();
        const uint32_t invalid = StringID::kInvalidValue;
        TestA a;
        TestB b;
        TestSibling sibling;
        TestConcrete concrete;
        struct Case
        {
            const IRTTIObject* object;
            bool (*isClassCRCStatic)(uint32_t);
            uint32_t classCRC;
            bool expected;
        };
        const Case cases[] = {
            {&b, &TestB::IsClassCRCStatic, TestB::GetClassCRCStatic(), true},
            {&b, &TestB::IsClassCRCStatic, TestA::GetClassCRCStatic(), true},
            {&b, &TestB::IsClassCRCStatic, TestRoot::GetClassCRCStatic(), true},
            {&b, &TestB::IsClassCRCStatic, TestSibling::GetClassCRCStatic(), false},
            {&b, &TestB::IsClassCRCStatic, rootName, false},
            {&b, &TestB::IsClassCRCStatic, invalid, false},
            {&a, &TestA::IsClassCRCStatic, TestB::GetClassCRCStatic(), false},
            {&a, &TestA::IsClassCRCStatic, TestA::GetClassCRCStatic(), true},
            {&sibling, &TestSibling::IsClassCRCStatic, TestA::GetClassCRCStatic(), false},
            {&sibling, &TestSibling::IsClassCRCStatic, TestRoot::GetClassCRCStatic(), true},
            {&concrete, &TestConcrete::IsClassCRCStatic, TestAbstract::GetClassCRCStatic(), true},
            {&concrete, &TestConcrete::IsClassCRCStatic, TestB::GetClassCRCStatic(), false},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.isClassCRCStatic(c.classCRC), c.expected) << c.object->GetObjectClassName() << " " << c.classCRC;
            EXPECT_EQ(c.object->IsClassCRC(c.classCRC), c.expected) << c.object->GetObjectClassName() << " " << c.classCRC;
        }
        for (uint32_t id : {rootName, invalid, TestB::GetClassCRCStatic(), 0u})
            EXPECT_FALSE(IRTTIObject::IsClassCRCStatic(id));
    }

    TEST(RTTIClassNames, ExactTestComparesAddressesNoCaseTestComparesText)
    {
        TestB b;
        const IRTTIObject& object = b;
        char copy[sizeof("TestB")];
        std::memcpy(copy, "TestB", sizeof(copy));

        EXPECT_TRUE(object.IsClassName(TestB::GetClassNameStatic()));
        EXPECT_TRUE(object.IsClassName(TestRoot::GetClassNameStatic()));
        EXPECT_FALSE(object.IsClassName(copy));
        EXPECT_FALSE(object.IsClassName(TestSibling::GetClassNameStatic()));
        EXPECT_FALSE(object.IsClassName(nullptr));

        struct Case
        {
            const char* text;
            bool expected;
        };
        const Case cases[] = {
            {"testb", true}, {copy, true},          {"TESTROOT", true}, {"testa", true},
            {"TestB ", false}, {"TestSibling", false}, {"IRTTIObject", false}, {"", false}, {nullptr, false},
        };
        for (const Case& c : cases)
            EXPECT_EQ(object.IsClassNameNoCase(c.text), c.expected) << (c.text ? c.text : "(null)");
    }

    TEST(RTTIDynamicCast, AnswersTheObjectOnlyForItsOwnClassAndBases)
    {
        TestB b;
        TestA a;
        IRTTIObject* objectB = &b;
        IRTTIObject* objectA = &a;
        EXPECT_EQ(objectB->DynamicCast<TestA>(TestA::GetClassCRCStatic()), static_cast<TestA*>(&b));
        EXPECT_EQ(objectB->DynamicCast<TestB>(TestB::GetClassCRCStatic()), &b);
        EXPECT_EQ(objectA->DynamicCast<TestB>(TestB::GetClassCRCStatic()), nullptr);
        EXPECT_EQ(objectA->DynamicCast<TestSibling>(TestSibling::GetClassCRCStatic()), nullptr);
        const IRTTIObject* constB = &b;
        EXPECT_EQ(constB->DynamicCast<TestRoot>(TestRoot::GetClassCRCStatic()), static_cast<const TestRoot*>(&b));
        EXPECT_EQ(constB->DynamicCast<TestRoot>(StringID::kInvalidValue), nullptr);
    }

    TEST_F(RTTICreation, CreateNewObjectMakesTheMostDerivedClassUnderTheFactoryId)
    {
        TestB original;
        original.m_b = 77;
        const TestRoot& asRoot = original;
        TestRoot::s_constructed = 0;

        IRTTIObject* created = asRoot.CreateNewObject();
        ASSERT_NE(created, nullptr);
        EXPECT_NE(created, &original);
        EXPECT_EQ(created->GetObjectClassCRC(), TestB::GetClassCRCStatic());
        EXPECT_EQ(static_cast<TestB*>(created)->m_b, 3); // default-constructed, not copied
        EXPECT_EQ(TestRoot::s_constructed, 1);
        EXPECT_EQ(sizesOf(MemoryId::ID_FACTORY), std::vector<uint64_t>{sizeof(TestB)});
        delete created;

        // Covariant: the static form and the slot both hand out the class itself.
        TestB* direct = original.CreateNewObject();
        ASSERT_NE(direct, nullptr);
        delete direct;
    }

    TEST_F(RTTICreation, FailedAllocationGivesNullAndConstructsNothing)
    {
        AllocationRecorder::fail = true;
        EXPECT_EQ(TestB::CreateNewObjectStatic(), nullptr);
        EXPECT_EQ(TestRoot::s_constructed, 0);
        EXPECT_EQ(sizesOf(MemoryId::ID_FACTORY).size(), 1u);
    }

    TEST_F(RTTICreation, PlacementBuildsInTheGivenStorageAndAllocatesNothing)
    {
        alignas(16) char storage[sizeof(TestAligned)];
        TestB* b = TestB::CreatePlacementNewObjectStatic(storage);
        EXPECT_EQ(static_cast<void*>(b), static_cast<void*>(storage));
        EXPECT_EQ(b->m_b, 3);
        EXPECT_TRUE(b->IsClassCRC(TestA::GetClassCRCStatic()));
        b->~TestB();

        TestAligned* aligned = TestAligned::CreatePlacementNewObjectStatic(storage);
        EXPECT_EQ(static_cast<void*>(aligned), static_cast<void*>(storage));
        aligned->~TestAligned();

        EXPECT_EQ(TestB::CreatePlacementNewObjectStatic(nullptr), nullptr);
        EXPECT_TRUE(sizesOf(MemoryId::ID_FACTORY).empty());
    }

    TEST_F(RTTICreation, ClassesThatCannotBeCreatedAnswerNull)
    {
        alignas(16) char storage[64];
        // Abstract in the language, and a base-only class that is constructible but declared abstract.
        EXPECT_EQ(TestAbstract::CreateNewObjectStatic(), nullptr);
        EXPECT_EQ(TestAbstract::CreatePlacementNewObjectStatic(storage), nullptr);
        EXPECT_EQ(TestBaseOnly::CreateNewObjectStatic(), nullptr);
        EXPECT_EQ(TestBaseOnly::CreatePlacementNewObjectStatic(storage), nullptr);
        TestBaseOnly baseOnly;
        EXPECT_EQ(baseOnly.CreateNewObject(), nullptr);
        EXPECT_EQ(TestRoot::s_constructed, 1); // only the local object
        EXPECT_TRUE(sizesOf(MemoryId::ID_FACTORY).empty());

        // The concrete class below the abstract one is created normally.
        TestConcrete concrete;
        IRTTIObject* created = static_cast<TestAbstract&>(concrete).CreateNewObject();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->GetObjectClassCRC(), TestConcrete::GetClassCRCStatic());
        delete created;
    }

    TEST(RTTICopies, RootCopiesNothingDerivedFieldsCopyAsUsual)
    {
        TestB a;
        a.m_b = 9;
        TestB b(a);
        EXPECT_EQ(b.m_b, 9);
        TestB c;
        c = a;
        EXPECT_EQ(c.m_b, 9);
        EXPECT_EQ(c.GetObjectClassCRC(), TestB::GetClassCRCStatic());
    }

    TEST(RTTISerialize, SerializeOpensTheMostDerivedGroupAndRunsItsFields)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        const uint32_t before = archive.getSize(); // the stream's data version

        TestSerialized object;
        static_cast<IRTTIObject&>(object).Serialize(&serializer, CSerializerObject::kFlagSave);

        ASSERT_EQ(archive.getSize(), before + 4);
        const unsigned char* bytes = archive.getData() + before;
        EXPECT_EQ(bytes[0], 0x11);
        EXPECT_EQ(bytes[3], 0x44);
        // The root object of a write is counted with the size of its own class.
        EXPECT_EQ(serializer.getMemCount(), sizeof(TestSerialized));
    }
}
