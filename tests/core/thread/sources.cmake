list(APPEND TYG_CORE_TEST_SOURCES
    thread/ThreadEventTest.cpp
    thread/ThreadManagerTest.cpp
    thread/ThreadSettingsTest.cpp
    thread/ThreadTest.cpp
)
