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
        /// Block bytes a stream may ask for per byte of its own, and besides. Every placement is
        /// announced by at least a 4-byte word (a count, a length, an object's "sizeof"); the
        /// engine's own types take at most 20 block bytes per stream byte (an empty map field is
        /// 80 bytes for its count word), and the densest class written, an event stim, 52 (2 KiB
        /// of run-time state for 40 stream bytes). The slack holds a root's run-time state.
        static constexpr uint32_t kBlockBytesPerStreamByte = 64;
        static constexpr uint32_t kBlockSlack = 64u << 10;

        /// The largest block a stream of that many bytes (from its data version on) may ask
        /// for: kBlockBytesPerStreamByte per byte plus kBlockSlack, never above kMaxBlockSize.
        /// The writer refuses to make a stream that asks for more.
        static constexpr uint64_t getMaxBlockSize(uint32_t streamBytes)
        {
            const uint64_t bound = uint64_t(streamBytes) * kBlockBytesPerStreamByte + kBlockSlack;
            return bound < kMaxBlockSize ? bound : kMaxBlockSize;
        }

        CSerializerLoadInPlace();
        /// Closes (patches the size of a write); a block never handed to a root is freed.
        ~CSerializerLoadInPlace() override;

        /// Reading: reads the block size and places into block, or into a new block of that
        /// size (memory id 73) when block is null; a caller's block must hold the stored size.
        /// Writing: reserves the block-size word, patched by Close. A stream whose block size
        /// is 0, above getMaxBlockSize of the stream's size or missing leaves the serializer
        /// without a block, in error.
        virtual void Init(ArchiveMemory* archive, bool ownsArchive, char* block);
        void Init(ArchiveMemory* archive, bool ownsArchive) override { Init(archive, ownsArchive, nullptr); }

        /// Writing: stores the counted block size, once, and sets the error when it is more
        /// than getMaxBlockSize allows the stream. Then forgets the block.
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
        /// Bytes of the stream in the archive, from its data version to the archive's end.
        uint32_t getStreamBytes() const;

        char* m_block = nullptr;  // the block of the current read; null while writing
        uint32_t m_sizePos = 0;   // archive position of the block-size word; the stream starts 4 bytes earlier
        bool m_sizeWritten = false;
        uint32_t m_blockSize = 0; // as stored in the stream
        bool m_ownsBlock = false; // allocated here and not yet handed to a root
    };
}
