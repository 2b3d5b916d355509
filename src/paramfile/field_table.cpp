/*
 * Converts every field between the record and its byte form by walking the field table in order,
 * with each row's fetch or store handling its own member.
 */
#include "paramfile/field_table.h"

FieldBytes fields_of_record(const FieldRecord& record) {
    FieldBytes fields = {};
    for (int i = 0; i < kFieldCount; ++i) {
        kFieldTable[i].fetch(record, fields.bytes[i]);
    }
    return fields;
}

void store_fields(const FieldBytes& fields, FieldRecord* record) {
    for (int i = 0; i < kFieldCount; ++i) {
        kFieldTable[i].store(record, fields.bytes[i]);
    }
}
