list(APPEND TYG_CORE_SOURCES object/IdServer.cpp)
