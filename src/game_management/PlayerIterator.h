#pragma once

#include <cstdint>

namespace TYG
{
    class Player;

    /// Walks the game manager's seats with filters, starting at a given seat and wrapping round
    /// the range's end to seat 0. Empty seats are skipped.
    class PlayerIterator
    {
    public:
        enum Flags : uint32_t
        {
            kLocal = 0x1,           // the range ends at the local seat count
            kOnline = 0x2,          // the range starts at the local seat count
            kActive = 0x4,
            kInactive = 0x8,        // when kActive is clear
            kAvailable = 0x10,
            kWithController = 0x20,
            kWithoutController = 0x40, // when kWithController is clear
            kNotFiltered = 0x80,
            kFiltered = 0x100,      // when kNotFiltered is clear
            kTypeMask = 0x1F000,    // player iterator types; no type test when clear
        };

        explicit PlayerIterator(uint32_t flags, uint32_t requiredUserFlags = 0, uint32_t excludedUserFlags = 0)
            : m_flags(flags), m_requiredUserFlags(requiredUserFlags), m_excludedUserFlags(excludedUserFlags)
        {
        }

        /// Computes the range and stops at the first match from startIndex.
        void start(uint32_t startIndex);
        bool end() const { return m_position == m_end; }
        uint32_t getIdx() const;
        Player* operator->() const { return current(); }
        Player& operator*() const { return *current(); }
        PlayerIterator& operator++();
        PlayerIterator operator++(int);
        /// How many seats of the range match, walked from seat 0.
        uint32_t countPlayers() const;

    private:
        Player* current() const;
        void computeRange(uint32_t& first, uint32_t& end) const;
        bool matches(const Player* player) const;
        void advance();

        uint32_t m_flags;
        uint32_t m_position = 0;
        uint32_t m_end = 0;
        uint32_t m_offset = 0; // added to the position, modulo the end
        uint32_t m_requiredUserFlags;
        uint32_t m_excludedUserFlags;
    };
}
