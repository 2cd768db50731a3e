#pragma once

#include "core/object/IRTTIObject.h"

#include <cstdint>

// A small class tree for the type and factory tests:
// IRTTIObject -> TestRoot -> TestA -> TestB, TestRoot -> TestSibling,
// TestRoot -> TestAbstract -> TestConcrete, TestRoot -> TestBaseOnly, TestRoot -> TestAligned.
namespace RTTITest
{
    class TestRoot : public TYG::IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestRoot, TYG::IRTTIObject)
        TestRoot() { ++s_constructed; }
        static inline int s_constructed = 0;
    };

    class TestA : public TestRoot
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestA, TestRoot)
        int m_a = 2;
    };

    class TestB : public TestA
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestB, TestA)
        int m_b = 3;
    };

    class TestSibling : public TestRoot
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestSibling, TestRoot)
    };

    class TestAbstract : public TestRoot
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestAbstract, TestRoot)
        virtual int kind() const = 0;
    };

    class TestConcrete : public TestAbstract
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestConcrete, TestAbstract)
        int kind() const override { return 1; }
    };

    class TestBaseOnly : public TestRoot
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(TestBaseOnly, TestRoot)
    };

    struct alignas(16) Quad
    {
        float v[4];
    };

    class TestAligned : public TestRoot
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestAligned, TestRoot)
        Quad m_quad{};
    };

    // Moves one u32 of its own after its base's fields.
    class TestSerialized : public TestA
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestSerialized, TestA)
        void SerializeImpl(TYG::CSerializerObject* serializer, uint32_t flags) override;
        uint32_t m_value = 0x11223344u;
    };

    struct ResultX
    {
    };

    template <class Result>
    class TestNode : public TestRoot
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestNode, TestRoot)
        Result m_result{};
    };
}
