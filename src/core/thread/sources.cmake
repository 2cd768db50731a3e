list(APPEND TYG_CORE_SOURCES
    thread/Atomic.cpp
    thread/Mutex.cpp
    thread/Thread.cpp
    thread/ThreadEvent.cpp
    thread/ThreadInfo.cpp
    thread/ThreadLocalStorage.cpp
    thread/ThreadManager.cpp
    thread/TaskManager.cpp
    thread/ThreadSettings.cpp
    thread/TYG_ThreadManager.cpp
)
