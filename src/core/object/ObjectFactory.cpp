#include "core/object/ObjectFactory.h"

namespace TYG
{
    namespace
    {
        // Constant-initialised: valid before any constructor of static initialisation runs.
        const ObjectFactory* s_globalFactory = nullptr;

        // Built on first use, so factories of any translation unit can list themselves during
        // static initialisation; it is destroyed after every static factory built before it
        // completed, since their constructors finish after its own.
        ObjectFactory::FactoryList& factoryList()
        {
            static ObjectFactory::FactoryList s_list;
            return s_list;
        }

        // Forces the default factory into being during static initialisation.
        [[maybe_unused]] ObjectFactory& s_globalFactoryAtStart = ObjectFactory::getGlobalFactory();
    }

    ObjectFactory::ObjectFactory(const String8& name)
    {
        m_name = name;
        registerFactory();
    }

    ObjectFactory::ObjectFactory(const String8& name, GlobalTag)
    {
        s_globalFactory = this;
        m_name = name;
        registerFactory();
    }

    ObjectFactory::~ObjectFactory()
    {
        unregisterFactory();
        if (isGlobalFactory())
            s_globalFactory = nullptr;
    }

    bool ObjectFactory::isGlobalFactory() const { return this == s_globalFactory; }

    void ObjectFactory::registerFactory()
    {
        if (isGlobalFactory())
            return;
        FactoryList& list = factoryList();
        for (ObjectFactory* listed : list)
        {
            // A second listing of the same factory would stay behind, dangling, when it is destroyed.
            if (listed == this || listed->m_name.equals(m_name, false))
                return;
        }
        list.push_back(this);
    }

    void ObjectFactory::unregisterFactory()
    {
        if (isGlobalFactory())
            return;
        // By address, not by name: a factory refused for its name must not take the listed one out.
        FactoryList& list = factoryList();
        const uint32_t index = list.find(this);
        if (index != FactoryList::kNotFound)
            list.erase(list.begin() + index);
    }

    void ObjectFactory::addClassInfo(const ClassInfo& info)
    {
        const uint32_t index = static_cast<uint32_t>(m_classes.size());
        // Appended before it is indexed: a failed append must not leave the index pointing past the records.
        if (!m_classes.push_back(info))
            return;
        m_index[StringID(info.classCRC)] = index;
    }

    const ObjectFactory::ClassInfo* ObjectFactory::GetClassInfo(uint32_t classCRC) const
    {
        const auto it = m_index.find(StringID(classCRC));
        if (it == m_index.end() || it->second >= m_classes.size())
            return nullptr;
        return &m_classes[it->second];
    }

    ObjectFactory& ObjectFactory::getGlobalFactory()
    {
        static ObjectFactory s_global("globalFactory", GlobalTag{});
        return s_global;
    }

    const ObjectFactory::FactoryList& ObjectFactory::getFactoryList() { return factoryList(); }
}
