#pragma once

#include "core/string/StringID.h"
#include "events/IEventListener.h"

namespace TYG
{
    class IRTTIObject;

    /// Base of the game's data manager: owns the game's persistent data object and gives the
    /// game the hooks that create, reset and destroy it.
    class GameDataManager : public IEventListener
    {
    public:
        GameDataManager() = default;
        GameDataManager(const GameDataManager&) = delete;
        GameDataManager& operator=(const GameDataManager&) = delete;
        /// Destroys the persistent data when there is some.
        ~GameDataManager() override;

        void onEvent(Event* event) override;
        /// Called by the game interface once its managers exist: creates the persistent data.
        virtual void init();
        /// The game creates its persistent data here; the base makes none.
        virtual void createPersistentData();
        /// Destroys the persistent data, then creates it afresh.
        virtual void resetPersistentData();
        virtual void destroyPersistentData();

        /// Null until the game creates it; owned.
        IRTTIObject* getPersistentData() const { return m_persistentData; }
        const StringID& getCurrentLevelName() const { return m_currentLevelName; }

    protected:
        IRTTIObject* m_persistentData = nullptr; // owned; the game's own class
        StringID m_currentLevelName; // set by the game's data manager
    };
}
