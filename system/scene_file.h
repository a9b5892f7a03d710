// The scene file (.scn): one console scene as a JSON text of fixed shape, guarded by two
// CRC-16/MODBUS checksums and scrambled byte by byte with a 128-byte table. Pure memory work:
// the callers read and write the files.
#pragma once

#include "proto/model_desc.h"

#include <cstddef>
#include <cstdint>

enum {
    SCENE_FILE_CODE = 0xE001,
    SCENE_FILE_ERR_SYNTAX = -1, // not one JSON value
    SCENE_FILE_ERR_DEVICE = -2, // another file code or model type
    SCENE_FILE_ERR_FORMAT = -3, // structure, keys, checksums, or a word left out
    SCENE_FILE_ERR_SPACE = -4,  // the text does not fit the buffer
    SCENE_IMAGE_NAMES = 64,
    SCENE_IMAGE_NAME_SIZE = 32, // a channel name: 31 bytes and a terminator
    SCENE_NAME_SIZE = 33,       // the scene's name: 32 bytes and a terminator
};

// One scene in memory, as the file carries it.
struct scene_image_t {
    uint8_t scene; // 1-based
    char name[SCENE_NAME_SIZE];
    char names[SCENE_IMAGE_NAMES][SCENE_IMAGE_NAME_SIZE];
    int name_count; // channel names a file carries, at most SCENE_IMAGE_NAMES
    uint16_t *words;
    int word_count;
    uint8_t maker_flag; // 1: the file carries the maker's flag key
};

// The image that export, import and the file share.
extern scene_image_t scene_image;

// Writes the scrambled file into buf; its length, or SCENE_FILE_ERR_SPACE (the buffer then holds
// a partial, unscrambled text) when it needs more than cap bytes.
int scene_file_build(uint8_t *buf, int cap, const scene_image_t *image, uint8_t type_code,
                     const uint8_t *table);
// Unscrambles buf in place and reads it into image, whose words, word count and name count the
// caller has set: 0 or a SCENE_FILE_ERR_ code. The image changes only on success, and only a
// file that gives every word of the image succeeds, so that no word of an earlier scene stays
// behind under a fresh checksum; channel names the file does not carry become empty.
int scene_file_parse(uint8_t *buf, int len, scene_image_t *image, uint8_t type_code,
                     const uint8_t *table);

// Normalises the words of a file written without the maker's flag; the words changed. Nothing
// for a null record or one switched off.
int scene_values_repair(uint16_t *words, int count, const scene_repair_desc_t *record);
// A first word outside 3..10000 becomes 10, a second outside 500..50000 becomes 500; the words
// changed. An index at or past count is left alone.
int scene_value_pair_repair(uint16_t *words, int count, int first, int second);

// CRC-16/MODBUS of the file's texts and of the import's word checksum.
uint16_t scene_crc16(const uint8_t *bytes, size_t len);
