list(APPEND TYG_FILES_TEST_SOURCES
    bundle/BundleFormatTest.cpp
    bundle/GlobalFileTableTest.cpp
)
list(APPEND TYG_FILES_TEST_SOURCES
    bundle/BundleFileTest.cpp
    bundle/FilepackTest.cpp
    bundle/BundleManagerTest.cpp
)
