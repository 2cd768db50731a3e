# Scene configurations read with every scene, in least form until game management has its own library.
list(APPEND TYG_WORLD_SOURCES
)
