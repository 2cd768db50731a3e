#pragma once

#include "core/serialize/CSerializerObjectBinary.h"

namespace TYG
{
    /// Binary serializer whose read places a whole object tree in one block. The write pass
    /// counts every placement the read will make and stores the total (the block size) after
    /// the data version; the read allocates that block once, places the root at its start
    /// (loadInPlace) and every object, vector storage, map node and string after it. Nothing
    /// placed is ever freed on its own: freeing the root's address frees the whole block.
    class CSerializerLoadInPlace : public CSerializerObjectBinary
    {
    public:
        /// A stream asking for a larger block is refused: the size comes from outside.
        static constexpr uint32_t kMaxBlockSize = 64u << 20;

        CSerializerLoadInPlace();
        /// Closes (patches the size of a write); a block never handed to a root is freed.
        ~CSerializerLoadInPlace() override;

        /// Reading: reads the block size and places into block, or into a new block of that
        /// size (memory id 73) when block is null; a caller's block must hold the stored size.
        /// Writing: reserves the block-size word, patched by Close. A stream whose block size
        /// is 0, above kMaxBlockSize or missing leaves the serializer without a block, in error.
        virtual void Init(ArchiveMemory* archive, bool ownsArchive, char* block);
        void Init(ArchiveMemory* archive, bool ownsArchive) override { Init(archive, ownsArchive, nullptr); }

        /// Writing: stores the counted block size, once. Then forgets the block.
        void Close();

        /// The root, default-constructed at the block's start; from then on the block belongs
        /// to it. Null (error set) when there is no block or it cannot hold a T. Call once,
        /// straight after Init, then the root's Serialize.
        template <class T>
        T* loadInPlace()
        {
            if (m_block == nullptr || m_allocator.getOffset() != 0)
            {
                setError();
                return nullptr;
            }
            T* root = m_allocator.allocObj<T>();
            if (root == nullptr)
            {
                setError();
                return nullptr;
            }
            m_ownsBlock = false;
            return root;
        }

        /// Length, then the characters; a read places them (and a terminator) in the block.
        void serializeString8(const char* name, String8& value) override;

        char* getBlock() const { return m_block; }
        uint32_t getBlockSize() const { return m_blockSize; }

    private:
        void releaseOwnedBlock();

        char* m_block = nullptr;  // the block of the current read; null while writing
        uint32_t m_sizePos = 0;   // archive position of the block-size word
        bool m_sizeWritten = false;
        uint32_t m_blockSize = 0; // as stored in the stream
        bool m_ownsBlock = false; // allocated here and not yet handed to a root
    };
}
