#include "application/Singletons.h"

#include "core/thread/TaskManager.h"
#include "core/thread/ThreadManager.h"

namespace TYG
{
    Singletons* Singletons::s_instance = nullptr;

    Singletons::Singletons() : m_frameCounter(0)
    {
        if (!s_instance)
            s_instance = this;
    }

    Singletons::~Singletons()
    {
        if (s_instance == this)
            s_instance = nullptr;
    }

    Singletons* Singletons::get()
    {
        return s_instance;
    }

    // The managers keep their own instance pointers; the record only finds them.
    ThreadManager* Singletons::getThreadManager() const
    {
        return ThreadManager::getptr();
    }

    TaskManager* Singletons::getTaskManager() const
    {
        return TaskManager::get();
    }
}
