# cmake -DFILE=path -P readable.cmake: gives FILE the mode 0644.
file(CHMOD ${FILE} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
