/* A library that offers only the first export of vorn_db: binding it must leave the bridge not ready. */
#include <stddef.h>

void* VORNDB_OpenDB(void) {
    return NULL;
}
