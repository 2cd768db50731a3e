list(APPEND TYG_APPLICATION_TEST_SOURCES
    DeviceInfoTest.cpp
    LogMessageTest.cpp
    SingletonsTest.cpp
    SystemAdapterTest.cpp
)
