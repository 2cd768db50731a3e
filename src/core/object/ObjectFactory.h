#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/object/IRTTIObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    /// Creates objects from nothing but their class id. Every named factory lists itself in the
    /// process-wide factory list; the default factory "globalFactory" never does. Factories are
    /// filled on the main thread at start-up and only read afterwards, from any thread.
    class ObjectFactory
    {
    public:
        /// What a registration stores about one class.
        struct ClassInfo
        {
            using CreateFunction = IRTTIObject* (*)();
            using PlacementCreateFunction = IRTTIObject* (*)(char* storage);
            using IsClassCRCFunction = bool (*)(uint32_t classCRC);

            CreateFunction createFunction;                   // heap creation, memory id 54; null on failure
            PlacementCreateFunction placementCreateFunction; // builds in storage sized and aligned from this record
            IsClassCRCFunction isClassCRCFunction;           // the class or one of its bases has the id
            uint32_t classCRC;
            uint32_t alignment; // 8, or 16 for a class holding 16-byte-aligned members
            uint32_t size;
            const char* templateResultName; // null in every record of this system
            const char* className;          // the class's own literal, not copied
        };

        using ClassVector = BaseSacVector<ClassInfo, MemoryId::ID_VECTOR>;
        using FactoryList = BaseSacVector<ObjectFactory*, MemoryId::ID_VECTOR>;

        explicit ObjectFactory(const String8& name);
        ~ObjectFactory();
        ObjectFactory(const ObjectFactory&) = delete;
        ObjectFactory& operator=(const ObjectFactory&) = delete;

        const String8& getName() const { return m_name; }

        /// Lists this factory unless it is the default one, is listed already, or a listed
        /// factory has the same name (case-sensitive).
        void registerFactory();
        /// Takes this factory out of the list, keeping the order of the others.
        void unregisterFactory();

        /// Registration check hook: accepts every class.
        template <class T>
        void validateRegister(uint32_t /*classCRC*/)
        {
            [[maybe_unused]] const StringID ownId(T::GetClassCRCStatic());
        }

        /// Enters T under classCRC; a second registration of the id wins the lookups.
        template <class T>
        void RegisterObject(uint32_t classCRC)
        {
            validateRegister<T>(classCRC);
            addClassInfo(makeClassInfo<T>(T::GetClassNameStatic(), classCRC, nullptr));
        }

        /// As RegisterObject for the instance of a class template T over the result type R.
        template <template <class> class T, class R>
        void RegisterObjectTemplate(uint32_t classCRC)
        {
            validateRegister<T<R>>(classCRC);
            // Both result types of this system have no type name, so no result name is stored.
            addClassInfo(makeClassInfo<T<R>>(T<R>::GetClassNameStatic(), classCRC, nullptr));
        }

        /// The record registered under the id, or null. Valid until the next registration.
        const ClassInfo* GetClassInfo(uint32_t classCRC) const;

        /// A new object of the class registered under the id, or null when the id is unknown, the
        /// class is not a T or the allocation fails.
        template <class T>
        T* CreateObject(uint32_t classCRC) const
        {
            const ClassInfo* info = GetClassInfo(classCRC);
            if (info == nullptr || info->createFunction == nullptr)
                return nullptr;
            // Ids come from data: a class that is not a T must not be handed out as one.
            if constexpr (requires { T::GetClassCRCStatic(); })
            {
                if (info->isClassCRCFunction == nullptr || !info->isClassCRCFunction(T::GetClassCRCStatic()))
                    return nullptr;
            }
            return static_cast<T*>(info->createFunction());
        }

        /// Records in registration order.
        const ClassVector& getClasses() const { return m_classes; }

        /// The default factory, built during static initialisation.
        static ObjectFactory& getGlobalFactory();
        /// Every listed factory, in listing order.
        static const FactoryList& getFactoryList();

    private:
        struct GlobalTag
        {
        };
        ObjectFactory(const String8& name, GlobalTag);

        template <class T>
        static IRTTIObject* createThunk()
        {
            return T::CreateNewObjectStatic();
        }
        template <class T>
        static IRTTIObject* placementCreateThunk(char* storage)
        {
            return T::CreatePlacementNewObjectStatic(storage);
        }
        template <class T>
        static ClassInfo makeClassInfo(const char* className, uint32_t classCRC, const char* templateResultName)
        {
            ClassInfo info;
            info.className = className;
            info.createFunction = &createThunk<T>;
            info.placementCreateFunction = &placementCreateThunk<T>;
            info.isClassCRCFunction = &T::IsClassCRCStatic;
            info.classCRC = classCRC;
            info.alignment = RTTIDetail::alignmentOf<T>();
            info.size = static_cast<uint32_t>(sizeof(T));
            info.templateResultName = templateResultName;
            return info;
        }

        void addClassInfo(const ClassInfo& info);
        bool isGlobalFactory() const;

        String8 m_name;
        ClassVector m_classes;
        map<StringID, uint32_t> m_index; // class id -> position in m_classes
    };
}
