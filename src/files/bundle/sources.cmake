list(APPEND TYG_FILES_SOURCES
    bundle/BundleBootHeader.cpp
    bundle/FileHeaderRuntime.cpp
    bundle/FilePackMaster.cpp
    bundle/SharableBundleHeader.cpp
    bundle/BundleHeaderStore.cpp
    bundle/GlobalFileTable.cpp
)
list(APPEND TYG_FILES_SOURCES
    bundle/BundleCache.cpp
    bundle/BundleFile.cpp
    bundle/Filepack.cpp
    bundle/FilesPosition.cpp
    bundle/BundleManager.cpp
)
