#include "game_management/PlayerIterator.h"

#include "game_management/GameManager.h"
#include "game_management/Player.h"

namespace TYG
{
    void PlayerIterator::computeRange(uint32_t& first, uint32_t& end) const
    {
        const GameManager* manager = GameManager::get();
        first = 0;
        end = 0;
        if (manager == nullptr)
            return;
        if ((m_flags & (kLocal | kOnline)) == 0)
        {
            end = manager->getMaxPlayers();
            return;
        }
        // The online count is the seat table's size, not a count after the local seats; with
        // both flags the range is empty.
        end = (m_flags & kLocal) != 0 ? manager->getMaxLocalPlayers() : manager->getMaxOnlinePlayers();
        if ((m_flags & kOnline) != 0)
            first = manager->getMaxLocalPlayers();
    }

    void PlayerIterator::start(uint32_t startIndex)
    {
        uint32_t first = 0;
        computeRange(first, m_end);
        m_position = first;
        m_offset = startIndex > first ? startIndex - first : 0;
        advance();
    }

    uint32_t PlayerIterator::getIdx() const
    {
        return m_end != 0 ? (m_position + m_offset) % m_end : m_position + m_offset;
    }

    Player* PlayerIterator::current() const
    {
        const GameManager* manager = GameManager::get();
        return manager != nullptr ? manager->getPlayer(getIdx()) : nullptr;
    }

    PlayerIterator& PlayerIterator::operator++()
    {
        ++m_position;
        advance();
        return *this;
    }

    PlayerIterator PlayerIterator::operator++(int)
    {
        PlayerIterator before = *this;
        ++*this;
        return before;
    }

    bool PlayerIterator::matches(const Player* player) const
    {
        if (player == nullptr)
            return false;
        if ((m_flags & kTypeMask) != 0 && (player->getPlayerIteratorType() & m_flags) == 0)
            return false;
        if ((m_flags & kNotFiltered) != 0)
        {
            if (player->isFiltered())
                return false;
        }
        else if ((m_flags & kFiltered) != 0 && !player->isFiltered())
            return false;
        if ((m_flags & kAvailable) != 0 && !player->getIsAvailable())
            return false;
        if ((m_flags & kWithController) != 0)
        {
            if (player->getControllerId() == -1)
                return false;
        }
        else if ((m_flags & kWithoutController) != 0 && player->getControllerId() != -1)
            return false;
        if (m_requiredUserFlags != 0 && !player->hasUserFlags(m_requiredUserFlags))
            return false;
        if (m_excludedUserFlags != 0 && player->hasUserFlags(m_excludedUserFlags))
            return false;
        if ((m_flags & kActive) != 0)
            return player->getActive();
        if ((m_flags & kInactive) != 0)
            return !player->getActive();
        return true;
    }

    void PlayerIterator::advance()
    {
        if (m_position > m_end)
            m_position = m_end;
        const GameManager* manager = GameManager::get();
        while (m_position < m_end)
        {
            const uint32_t seat = (m_position + m_offset) % m_end;
            if (manager != nullptr && matches(manager->getPlayer(seat)))
                return;
            ++m_position;
        }
    }

    uint32_t PlayerIterator::countPlayers() const
    {
        uint32_t first = 0;
        uint32_t end = 0;
        computeRange(first, end);
        const GameManager* manager = GameManager::get();
        uint32_t count = 0;
        for (uint32_t seat = first; seat < end && manager != nullptr; ++seat)
        {
            if (matches(manager->getPlayer(seat)))
                ++count;
        }
        return count;
    }
}
