list(APPEND TYG_CORE_TEST_SOURCES
    thread/AtomicTest.cpp
    thread/TaskManagerTest.cpp
    thread/ThreadEventTest.cpp
    thread/ThreadManagerTest.cpp
    thread/ThreadSettingsTest.cpp
    thread/ThreadTest.cpp
)
