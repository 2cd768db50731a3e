list(APPEND TYG_CORE_TEST_SOURCES containers/BaseSacVectorTest.cpp containers/SafeArrayTest.cpp containers/MapTest.cpp containers/HashMapTest.cpp containers/ListTest.cpp containers/QueueTest.cpp containers/FixedArrayTest.cpp containers/ArchiveFormTest.cpp)
list(APPEND TYG_CORE_TEST_SOURCES containers/HashTest.cpp)
