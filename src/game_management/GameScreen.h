#pragma once

#include "core/object/IRTTIObject.h"

#include <cstdint>

namespace TYG
{
    class GSInitializationParameters;
    class SceneConfig;
    class World;

    /// Base of the game's top-level states (start-up, loading, menus, gameplay), which the game
    /// manager switches between. Answers the manager's questions with neutral values; the
    /// game's screens, created by class id from the "gameScreen" factory, override them.
    class GameScreen : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(GameScreen, IRTTIObject)

    public:
        GameScreen() = default;
        GameScreen(const GameScreen&) = delete;
        GameScreen& operator=(const GameScreen&) = delete;
        /// Destroys the initialization parameters, then the scene configuration.
        ~GameScreen() override;

        /// Once per game step while the screen is the game manager's current one.
        virtual void update(float dt);
        /// Once, right after creation and setInitParams.
        virtual void init();
        /// When the screen is left, before its owner destroys it.
        virtual void close();
        /// Asked before a system message that is not a gameplay message is shown.
        virtual bool canShowSystemMessages();
        virtual bool canShowPauseMenu();
        virtual bool canPause();
        virtual void showPauseMenu(bool show);
        virtual bool isPauseMenuShown();
        virtual bool isTutorialDisplayed();
        virtual void showTutorialDisplay();
        virtual void hideTutorialDisplay();
        /// After a restart from a checkpoint, once the game-mode controllers were told.
        virtual void onCheckpointLoaded();
        /// Right after the screen's world was reloaded for a map restart.
        virtual void onMapRestart();
        virtual void onCheckpointRestarted();
        /// The world the screen plays in; null in the base.
        virtual World* getWorld();
        virtual void setWorld(World* world);
        /// Activates or deactivates the screen's world; the world told, or null without one.
        virtual World* setWorldActive(bool active);
        /// False freezes the screen's world (during a fade), true resumes it; the world told, or
        /// null without one.
        virtual World* setWorldAllowUpdate(bool allow);
        /// True when the screen handled the request of that controller.
        virtual bool onControllerRequest(uint32_t controllerId, bool first, bool second);

        /// The screen owns params from now on. A previous pointer is not destroyed: the owner
        /// sets them once, before init.
        void setInitParams(GSInitializationParameters* params) { m_initParams = params; }
        /// Null until setInitParams.
        GSInitializationParameters* getInitParams() { return m_initParams; }
        const GSInitializationParameters* getInitParams() const { return m_initParams; }

        /// The screen owns config from now on (a previous one is destroyed); null for none.
        void setSceneConfig(SceneConfig* config);
        SceneConfig* getSceneConfig() const { return m_sceneConfig; }

    private:
        SceneConfig* m_sceneConfig = nullptr; // owned; handed to the game manager with this screen's id
        GSInitializationParameters* m_initParams = nullptr; // owned
    };
}
