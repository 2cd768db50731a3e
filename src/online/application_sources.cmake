list(APPEND TYG_APPLICATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TRCManagerAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TRCManagerAdapter_iOS.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NetworkServices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NetworkServices_iOS.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrossPromotionAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Adapter_CrossPromotion_iOS.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json/JsonReader.cpp
)
