# The iOS system adapter and its services: network listener, screenshots, alerts and links.
list(APPEND TYG_ADAPTERS_SOURCES
)
