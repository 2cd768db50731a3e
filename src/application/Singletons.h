#pragma once

#include <cstdint>

namespace TYG
{
    class ThreadManager;
    class TaskManager;
    class GameInterface;
    class EventManager;
    class TemplateDatabase;
    class LocalisationManager;
    class ObjectFactory;
    class ActorsManager;

    /// The engine configuration. Least form: the flags that engine code reads.
    class Config
    {
    public:
        /// The localisation lookup shows the English text in place of an empty one.
        bool m_useEnglishForEmptyText = false;
    };

    /// The one record of engine managers. Core code reads it through get(); the
    /// framework creates it at start-up and advances its frame counter once per frame.
    class Singletons
    {
    public:
        /// Becomes the process-wide record when there is none yet.
        Singletons();
        ~Singletons();
        Singletons(const Singletons&) = delete;
        Singletons& operator=(const Singletons&) = delete;

        /// Null before the framework created the record and after it is destroyed.
        static Singletons* get();

        uint32_t getFrameCounter() const { return m_frameCounter; }
        /// Main thread, once per frame; wraps after 2^32 frames.
        void incrementFrameCounter() { ++m_frameCounter; }

        /// The frame's time step: the measured delta time, or the nominal step when the step is
        /// fixed or the measure ran away. The framework sets it once per frame.
        float getFrameTimeStep() const { return m_frameTimeStep; }
        void setFrameTimeStep(float step) { m_frameTimeStep = step; }

        /// Null when the manager does not exist.
        ThreadManager* getThreadManager() const;
        /// Null when the manager does not exist.
        TaskManager* getTaskManager() const;

        /// Null before the game interface is created.
        GameInterface* getGameInterface() const { return m_gameInterface; }
        /// Not owned: the framework creates and destroys the game interface.
        void setGameInterface(GameInterface* gameInterface) { m_gameInterface = gameInterface; }

        /// The process-wide event channel; null before it is set.
        EventManager* getEventManager() const { return m_eventManager; }
        /// Not owned yet: whoever sets it creates and destroys it.
        void setEventManager(EventManager* eventManager) { m_eventManager = eventManager; }

        /// The shared template cache; null before it is set.
        TemplateDatabase* getTemplateDatabase() const { return m_templateDatabase; }
        /// Not owned yet: whoever sets it creates and destroys it.
        void setTemplateDatabase(TemplateDatabase* database) { m_templateDatabase = database; }

        /// The text tables; null before it is set.
        LocalisationManager* getLocalisationManager() const { return m_localisationManager; }
        /// Not owned yet: whoever sets it creates and destroys it.
        void setLocalisationManager(LocalisationManager* manager) { m_localisationManager = manager; }

        /// The "BaseObject" factory that scenes create placed objects through; null before it is set.
        ObjectFactory* getBaseObjectFactory() const { return m_baseObjectFactory; }
        /// Not owned yet: whoever sets it creates and destroys it.
        void setBaseObjectFactory(ObjectFactory* factory) { m_baseObjectFactory = factory; }

        /// The actors' snapshot keeper; null before it is set.
        ActorsManager* getActorsManager() const { return m_actorsManager; }
        /// Not owned yet: whoever sets it creates and destroys it.
        void setActorsManager(ActorsManager* manager) { m_actorsManager = manager; }

        Config& getConfig() { return m_config; }
        const Config& getConfig() const { return m_config; }

    private:
        uint32_t m_frameCounter; // main thread only
        float m_frameTimeStep = 1.0f / 30.0f; // main thread only
        GameInterface* m_gameInterface = nullptr; // not owned
        EventManager* m_eventManager = nullptr;   // not owned
        TemplateDatabase* m_templateDatabase = nullptr; // not owned
        LocalisationManager* m_localisationManager = nullptr; // not owned
        ObjectFactory* m_baseObjectFactory = nullptr; // not owned
        ActorsManager* m_actorsManager = nullptr; // not owned
        Config m_config;

        static Singletons* s_instance;
    };
}
