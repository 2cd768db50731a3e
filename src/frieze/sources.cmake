list(APPEND TYG_FRIEZE_SOURCES
    Frise.cpp
    MetaFrieze.cpp
)
