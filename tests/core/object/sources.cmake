list(APPEND TYG_CORE_TEST_SOURCES object/IRTTIObjectTest.cpp object/ObjectFactoryTest.cpp)
list(APPEND TYG_CORE_TEST_SOURCES object/SmartPtrTest.cpp)
list(APPEND TYG_CORE_TEST_SOURCES object/IdServerTest.cpp object/ObjectRefLinkTableTest.cpp)
