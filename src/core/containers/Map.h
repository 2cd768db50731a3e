#pragma once

#include "core/containers/ContainerInterface.h"
#include "core/containers/Fwd.h"
#include "core/containers/Functors.h"
#include "core/containers/Pair.h"
#include "core/containers/SacRBTree.h"

#include <cstdint>

namespace TYG
{
    /// Ordered map of unique keys over the red-black tree.
    template <class Key, class Value, class Interface, class Tag, class Compare>
    class map : public SacRBTree<pair<const Key, Value>, Key, Interface, Tag, Compare, Select1st<pair<const Key, Value>>>
    {
        using Base = SacRBTree<pair<const Key, Value>, Key, Interface, Tag, Compare, Select1st<pair<const Key, Value>>>;

    public:
        using key_type = Key;
        using mapped_type = Value;
        using value_type = pair<const Key, Value>;
        using typename Base::iterator;

        map() { this->m_tag.Associate("Vrel::SacMapItem"); }
        map(const map& other) : Base(other) {}
        map& operator=(const map& other)
        {
            Base::operator=(other);
            return *this;
        }

        Value& operator[](const Key& key) { return Reference(key); }

        /// The value of key, inserted default-constructed when absent. When the node cannot be
        /// allocated, a scratch value is returned so that the caller never writes through null.
        Value& Reference(const Key& key)
        {
            iterator it = this->find(key);
            if (it != this->end())
                return it->second;
            it = this->InsertUnique(value_type(key, Value())).first;
            if (it == this->end())
            {
                static thread_local Value s_scratch;
                s_scratch = Value();
                return s_scratch;
            }
            return it->second;
        }

        /// Count as u32, then per entry in key order its key and its value. Reading assigns
        /// map[key] = value and refuses a count larger than the bytes left.
        template <class Archive>
        void serialize(Archive& ar)
        {
            uint32_t count = this->size();
            ar.serialize(count);
            if (ar.isReading())
            {
                this->clear();
                if (!Private::archiveCountFits(ar, count))
                    return;
                for (uint32_t i = 0; i < count; ++i)
                {
                    Key key = Key();
                    serializeValue(key, ar);
                    Value value = Value();
                    serializeValue(value, ar);
                    (*this)[key] = value;
                }
                return;
            }
            for (iterator it = this->begin(); it != this->end(); ++it)
            {
                Key key = it->first;
                serializeValue(key, ar);
                serializeValue(it->second, ar);
            }
        }
    };

    /// Ordered set of unique keys over the red-black tree.
    template <class Key, class Interface, class Tag, class Compare>
    class set : public SacRBTree<Key, Key, Interface, Tag, Compare, IdentityFunctor<Key>>
    {
        using Base = SacRBTree<Key, Key, Interface, Tag, Compare, IdentityFunctor<Key>>;

    public:
        set() { this->m_tag.Associate("Vrel::SacSetItem"); }
        set(const set& other) : Base(other) {}
        set& operator=(const set& other)
        {
            Base::operator=(other);
            return *this;
        }

        bool contains(const Key& key) const { return this->find(key) != this->end(); }
    };
}
