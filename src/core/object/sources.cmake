list(APPEND TYG_CORE_SOURCES object/IdServer.cpp object/IRTTIObject.cpp object/ObjectFactory.cpp)
list(APPEND TYG_CORE_SOURCES object/RefCountedObject.cpp)
list(APPEND TYG_CORE_SOURCES object/ObjectRef.cpp object/ObjectRefLinkTable.cpp object/LinkManager.cpp)
