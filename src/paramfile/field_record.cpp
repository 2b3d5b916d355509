/*
 * Copies the 255 name bytes between the file field and the record; the record's extra last byte is
 * never written here, so it keeps its zero from start-up.
 */
#include "paramfile/field_record.h"

#include <cstring>

void store_name(FieldRecord* record, const unsigned char* bytes) {
    std::memcpy(record->panorama_name, bytes, kPanoramaNameLength);
}

void fetch_name(const FieldRecord& record, unsigned char* bytes) {
    std::memcpy(bytes, record.panorama_name, kPanoramaNameLength);
}
