/* vorn_db: the record database library. A program opens a database, registers the fields it wants
 * (here: the marker fields), and imports records whose values come from a source the user links to
 * those fields: a CSV/TSV file, a sheet of a spreadsheet (XLSX, ODS), the points of a map file
 * (GeoJSON, KML/KMZ, GPX) or a table of an SQLite database. Only regular files are read. The library
 * is loaded at run time (dlopen by full path); this header is the whole contract between the two sides.
 *
 * Text: every string passed in or handed out is NUL-terminated Windows-1252, file names included (the
 * library converts them to the file system's UTF-8 itself).
 * Errors: functions return 0 or null; nothing is thrown across this interface. VORNDB_GetLastError
 * names the reason in German.
 * Threads: one database is used by one thread at a time.
 *
 * Calling sequence of an import:
 *   db = VORNDB_OpenDB(0, 0, 0, 0, 0, 2, 0, 1);
 *   VORNDB_AddField(db, &definition[i], i, 0);              for i = 0 .. fieldCount - 1
 *   VORNDB_SetSource(db, path, table, n, fields, columns);  only without a dialog (command line, tests)
 *   if (VORNDB_Import(db, 0, 0, 0, 0, context, 292, &count, &records, fieldCount, names, names, callback)) {
 *       VORNDB_GetData(db, i, records[k], 1, 0, 0, 1);      text of field i of record k, or null
 *       VORNDB_GetCategoryDeleteChildList(records);
 *   }
 *   VORNDB_CloseDB(db);
 */
#ifndef VORN_DB_H
#define VORN_DB_H

#include <stddef.h>
#include <stdint.h>

#if defined(VORNDB_BUILDING)
#define VORNDB_API __attribute__((visibility("default")))
#else
#define VORNDB_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque, pointer-sized handles. */
typedef struct VorndbDatabase* VORNDB_HANDLE;
typedef struct VorndbRecord* VORNDB_RECORD;

/* Definition of one field of the caller, registered with VORNDB_AddField. Natural alignment, 40 bytes
 * on 64-bit platforms:
 *
 *   offset  size  field        value the program passes / meaning
 *   0       4     structSize   sizeof(VORNDB_FIELDDEF); the library refuses smaller definitions
 *   4       4     reserved0    0
 *   8       4     parentId     -1: a top-level field
 *   12      2     fieldType    2: text (the only type the library delivers)
 *   14      1     visible      1: shown when linking
 *   15      1     linkable     1: may be linked to a column of the source
 *   16      8     name         the field's name, e.g. "LATLNG"; copied by VORNDB_AddField
 *   24      8     caption      caption shown when linking; null means the name; copied
 *   32      4     maxLength    -1: no limit; otherwise values are cut to this many bytes
 *   36      4     reserved1    0
 */
typedef struct VORNDB_FIELDDEF {
    int32_t structSize;
    int32_t reserved0;
    int32_t parentId;
    int16_t fieldType;
    int8_t visible;
    int8_t linkable;
    const char* name;
    const char* caption;
    int32_t maxLength;
    int32_t reserved1;
} VORNDB_FIELDDEF;

#define VORNDB_FIELD_TEXT 2
/* linkCount of VORNDB_SetSource: propose the links from the source's column names. */
#define VORNDB_LINKS_PROPOSED (-1)

/* Called during VORNDB_Import once per linked field, in field order, with linked = 1 and last = 1 on
 * the final call; when nothing is linked, once with fieldName "", linked = 0 and last = 1. fieldName is
 * the caller's field name (from the names table). Return 1 to accept, 0 to reject the linking. */
typedef int32_t (*VORNDB_LINKCALLBACK)(void* context, const char* fieldName, int32_t linked, int32_t last);

/* A new, empty database. fileName and tableName, when not null, give the source up front as
 * VORNDB_SetSource does with proposed links. accessMode 2 is read-only, the only mode (the library
 * never writes a source). allowDialog 1 lets VORNDB_Import ask the user for the source and the links
 * when none was given up front (only in builds with the dialog, and only in a program with a running
 * Qt application). Null only when memory runs out or the given source cannot be read. */
VORNDB_API VORNDB_HANDLE VORNDB_OpenDB(const char* fileName, const char* tableName, void* ownerWindow,
                                       void* reserved1, int32_t reserved2, int32_t accessMode,
                                       int32_t reserved3, int32_t allowDialog);

/* Registers the definition of field fieldIndex (0 .. 63). 1 on success, 0 for a null or short
 * definition, a missing name or an index out of range. flags: 0. */
VORNDB_API int32_t VORNDB_AddField(VORNDB_HANDLE db, const VORNDB_FIELDDEF* definition, int32_t fieldIndex,
                                   int32_t flags);

/* Ours: gives the source and the links up front, so VORNDB_Import shows no dialog. sourcePath is a
 * source as above; tableName chooses the table of an SQLite database (null or "" when it holds exactly
 * one) or the sheet of a spreadsheet (null or "": the first). linkCount pairs linkFields[i] (a field
 * name, compared A-Z case-insensitively) with linkColumns[i] (a column name of the source); linkCount 0
 * links nothing; VORNDB_LINKS_PROPOSED proposes the links from the column names. The source is read
 * here: 0 when it cannot be read, the table is not there or a column is unknown (see
 * VORNDB_GetLastError). */
VORNDB_API int32_t VORNDB_SetSource(VORNDB_HANDLE db, const char* sourcePath, const char* tableName,
                                    int32_t linkCount, const char* const* linkFields,
                                    const char* const* linkColumns);

/* Imports the records of the source. fieldCount (1 .. 64) names in fieldNames are the fields whose
 * values each record carries; fieldCaptions (may equal fieldNames) label them when linking. The link
 * callback (may be null: every linking is accepted) is called with callbackContext. After a rejection
 * the dialog is shown again so the user can correct the links or give up; without a dialog a rejection
 * ends the import. Returns 1 with *recordCount records in *recordList (release it with
 * VORNDB_GetCategoryDeleteChildList); 0 when the user gave up, the linking was rejected or the source
 * failed, with *recordCount 0 and *recordList null. flags: 292 (accepted, no other meaning). */
VORNDB_API int32_t VORNDB_Import(VORNDB_HANDLE db, void* ownerWindow, const char* reserved1,
                                 const char* reserved2, int32_t reserved3, void* callbackContext,
                                 int32_t flags, int32_t* recordCount, VORNDB_RECORD** recordList,
                                 int32_t fieldCount, const char* const* fieldNames,
                                 const char* const* fieldCaptions, VORNDB_LINKCALLBACK callback);

/* The text of field fieldIndex of a record, or null when the field is not linked or the source holds
 * no value (SQL NULL). The text stays valid until the record list is released. asText: 1; buffer and
 * bufferSize: 0 (unused); nullForMissing: 1. */
VORNDB_API const char* VORNDB_GetData(VORNDB_HANDLE db, int32_t fieldIndex, VORNDB_RECORD record,
                                      int32_t asText, void* buffer, int32_t bufferSize,
                                      int32_t nullForMissing);

/* Releases a record list returned by VORNDB_Import, with its records. Null is allowed. */
VORNDB_API void VORNDB_GetCategoryDeleteChildList(VORNDB_RECORD* recordList);

/* Ours: the reason of the last failure of this database, German, Windows-1252; "" when there was none.
 * Valid until the next call on the database. */
VORNDB_API const char* VORNDB_GetLastError(VORNDB_HANDLE db);

/* Ours: frees a database from VORNDB_OpenDB. Record lists stay valid until they are released. */
VORNDB_API void VORNDB_CloseDB(VORNDB_HANDLE db);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(void*) != 8 || sizeof(VORNDB_FIELDDEF) == 40, "VORNDB_FIELDDEF layout");
static_assert(offsetof(VORNDB_FIELDDEF, fieldType) == 12 && offsetof(VORNDB_FIELDDEF, visible) == 14,
              "VORNDB_FIELDDEF layout");
static_assert(sizeof(void*) != 8 ||
                  (offsetof(VORNDB_FIELDDEF, name) == 16 && offsetof(VORNDB_FIELDDEF, caption) == 24 &&
                   offsetof(VORNDB_FIELDDEF, maxLength) == 32),
              "VORNDB_FIELDDEF layout");
#endif

#endif /* VORN_DB_H */
