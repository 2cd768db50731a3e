list(APPEND TYG_FILES_SOURCES alias/AliasManager.cpp alias/aliasSlot.cpp)
