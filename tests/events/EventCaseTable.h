#pragma once

// The table of event classes the family tests walk: expected stream bytes, the class's
// default and sample payloads and its field checks. Each family's test file adds its cases
// with a CaseRegistration; the shared tests in EventFamiliesTest.cpp run over all of them.

#include "core/string/StringID.h"
#include "events/Event.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace TYG::EventTestUtil
{
    constexpr uint32_t kSender = 0x05000031u;
    constexpr uint32_t kActivator = 0x2A001230u;

    // Expected stream bytes, big-endian. A bool takes four bytes in the binary stream.
    struct Bytes
    {
        std::vector<unsigned char> b;
        Bytes& u(uint32_t v)
        {
            append(b, EventTestUtil::u32(v));
            return *this;
        }
        Bytes& i(int32_t v) { return u(static_cast<uint32_t>(v)); }
        Bytes& f(float v)
        {
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            return u(bits);
        }
        Bytes& flag(bool v) { return u(v ? 1u : 0u); }
        Bytes& id(const char* text) { return u(StringID(text).GetValue()); }
        Bytes& text(const char* s)
        {
            u(static_cast<uint32_t>(std::strlen(s)));
            b.insert(b.end(), s, s + std::strlen(s));
            return *this;
        }
    };

    inline std::vector<unsigned char> withSender(const Bytes& payload)
    {
        std::vector<unsigned char> bytes = EventTestUtil::u32(kSender);
        append(bytes, payload.b);
        return bytes;
    }

    // Checks every field with an accessor. sample false: the defaults; true: the values of the
    // case's sample bytes (fields outside the data keep their defaults either way).
    using Expect = std::function<void(const Event&, bool sample)>;

    template <class T, class F>
    Expect as(F check)
    {
        return [check](const Event& e, bool sample) { check(static_cast<const T&>(e), sample); };
    }

    struct Case
    {
        uint32_t classCRC;
        const char* className;
        bool isTrigger;         // EventTrigger is in the base chain
        bool keepsActivator;    // the activator hooks are backed by a field
        bool keepsActivation;   // the activation-state hooks are backed by a field
        Bytes defaults;         // payload after the sender, default object
        Bytes sample;           // payload after the sender, non-default values
        Expect expect;
        bool writesEventPart = true; // false: the class's data has no sender; tested in its own file
    };

    template <class T>
    Case make(bool isTrigger, bool keepsActivator, bool keepsActivation, Bytes defaults, Bytes sample, Expect expect)
    {
        return Case{T::GetClassCRCStatic(), T::GetClassNameStatic(), isTrigger, keepsActivator, keepsActivation,
                    std::move(defaults), std::move(sample), std::move(expect)};
    }

    // A class without payload in the data.
    template <class T>
    Case plain(Expect expect = [](const Event&, bool) {})
    {
        return make<T>(false, false, false, Bytes(), Bytes(), std::move(expect));
    }


    using CaseProvider = std::vector<Case> (*)();

    inline std::vector<CaseProvider>& caseProviders()
    {
        static std::vector<CaseProvider> providers;
        return providers;
    }

    /// A family test file's static: `const CaseRegistration r(&myFamilyCases);`
    struct CaseRegistration
    {
        explicit CaseRegistration(CaseProvider provider) { caseProviders().push_back(provider); }
    };
}
