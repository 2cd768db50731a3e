list(APPEND TYG_CORE_SOURCES
    thread/Mutex.cpp
    thread/Thread.cpp
    thread/ThreadEvent.cpp
    thread/ThreadInfo.cpp
    thread/ThreadLocalStorage.cpp
    thread/ThreadManager.cpp
    thread/ThreadSettings.cpp
    thread/TYG_ThreadManager.cpp
)
