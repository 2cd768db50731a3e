list(APPEND TYG_REGISTRATION_TEST_SOURCES
    GameInterfaceTest.cpp
    EngineManagersTest.cpp
    DefaultClassesTest.cpp
    GameInterfaceFrameTest.cpp
)
