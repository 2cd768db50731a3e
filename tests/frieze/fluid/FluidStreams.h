#pragma once

// The two binary forms the fluid records travel in: the plain stream (payload without the data
// version) and the load-in-place stream, whose read places the whole tree in one block.

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"

#include <cstdint>
#include <vector>

namespace TYG::Test
{
    using Bytes = std::vector<unsigned char>;

    /// The whole load-in-place stream (data version and block size included).
    template <class T>
    Bytes writeInPlace(T& object, uint32_t flags = 0x80)
    {
        ArchiveMemory archive(false);
        CSerializerLoadInPlace writer;
        writer.Init(&archive, false);
        object.Serialize(&writer, flags);
        writer.Close();
        EXPECT_FALSE(writer.hasError());
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    /// A root read in place; destroyRoot gives back its block. ok tells whether the read was clean.
    template <class T>
    T* readInPlace(const Bytes& bytes, bool& ok, uint32_t flags = 0x40)
    {
        ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CSerializerLoadInPlace reader;
        reader.Init(&archive, false);
        T* root = reader.loadInPlace<T>();
        if (root != nullptr)
            root->Serialize(&reader, flags);
        ok = root != nullptr && !reader.hasError();
        return root;
    }

    /// As an owner of a placed root does: its destructor, then the block it starts.
    template <class T>
    void destroyRoot(T* root)
    {
        if (root == nullptr)
            return;
        root->~T();
        Memory::free(root);
    }
}
