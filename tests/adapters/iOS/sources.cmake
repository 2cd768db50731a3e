list(APPEND TYG_ADAPTERS_TEST_SOURCES
    iOS/AlertsTest.cpp
    iOS/NetworkListenerTest.cpp
    iOS/SystemAdapter_iOSTest.cpp
    iOS/ScreenshotWriterTest.cpp
)
