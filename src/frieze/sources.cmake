list(APPEND TYG_FRIEZE_SOURCES
    Frise.cpp
    FriseRecords.cpp
    MetaFrieze.cpp
)
