list(APPEND TYG_CORE_SOURCES containers/SacRBTreeBase.cpp containers/SacListBase.cpp)
