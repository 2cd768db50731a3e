#pragma once

#include "game_management/GameScreen.h"

namespace TYG
{
    class Path;
    class World;

    /// Base of the game's screens. A screen hands over to the next through two flags: the
    /// successor says when it may be activated, the outgoing screen deactivates itself (ready
    /// to destroy) and activates the successor. The game manager owns and deletes every screen.
    class Q4Q_GameScreen : public GameScreen
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(Q4Q_GameScreen, GameScreen)

    public:
        Q4Q_GameScreen() = default;
        /// Releases the base world; a screen deleted while current is no longer the current one.
        ~Q4Q_GameScreen() override;

        void update(float dt) override;
        /// False: only the gameplay screen lets the game pause, and only while it runs.
        bool canPause() override { return false; }
        World* getWorld() override { return m_baseWorld; }
        void setWorld(World* world) override { m_baseWorld = world; }

        /// Called by whoever creates the screen, right after creation (and its parameters).
        virtual void start();
        /// The screen becomes the running one; its next update consumes the activation.
        virtual void onActivate();
        virtual void onDeactivate();
        virtual void startPrefetch();
        /// The loading and gameplay screens set their state and their ready-to-activate flag.
        virtual void onReadyToActivate();

        void setReadyToActivate(bool ready) { m_readyToActivate = ready; }
        bool getReadyToActivate() const { return m_readyToActivate; }
        void setReadyToDestroy(bool ready) { m_readyToDestroy = ready; }
        bool getReadyToDestroy() const { return m_readyToDestroy; }
        bool isActivated() const { return m_activated; }

        /// The map path of the screen's parameters into out; out empty without parameters of the
        /// game's kind.
        void getInitMapPath(Path& out) const;
        /// Deactivates and deletes the base world through the world manager; nothing without one.
        void releaseBaseWorld();

    protected:
        /// Whether the screen was activated since the last call; clears the mark.
        bool consumeActivation();

    private:
        World* m_baseWorld = nullptr; // the world the screen owns; deleted through the world manager
        bool m_activated = false;     // set by onActivate, consumed by the subclass's update
        bool m_readyToActivate = false;
        bool m_readyToDestroy = false;
    };
}
