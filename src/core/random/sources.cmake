list(APPEND TYG_CORE_SOURCES
    random/Seeder.cpp
)
