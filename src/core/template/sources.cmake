list(APPEND TYG_CORE_SOURCES
    template/TemplateDatabase.cpp
    template/TemplateObj.cpp
)
