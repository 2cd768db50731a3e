list(APPEND TYG_APPLICATION_TEST_SOURCES
    LogMessageTest.cpp
    SingletonsTest.cpp
    SystemAdapterTest.cpp
)
