list(APPEND TYG_APPLICATION_TEST_SOURCES
    AdapterRegistryTest.cpp
    ConfigTest.cpp
    EngineSignatureTest.cpp
    StartupOptionsTest.cpp
    DeviceInfoTest.cpp
    LanguageTest.cpp
    LogMessageTest.cpp
    JsonReaderTest.cpp
    SingletonsTest.cpp
    SystemAdapterTest.cpp
    PublishedInstanceTest.cpp
    ParticleGeneratorTest.cpp
    TouchScreenAdapter_iOSTest.cpp
)
