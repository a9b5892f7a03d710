// What the group pages share: member bits by unified channel index, the channels that change
// together, the working copy of a grid's member words, and row names.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    // A row's index and partner, the linked aux partner, the other main side.
    GROUP_UNIT_MAX = 4,
    // Groups shown and member words handled.
    GROUP_COLUMNS_MAX = 8,
    GROUP_WORDS_MAX = 4,
};

// The id of a group's member word w, 0 when the group has none.
typedef uint16_t (*group_word_id_t)(int32_t group, int32_t word);

// The unified indexes that a row's membership changes: its index, its partner for a pair, and
// on a model with link flags the other bus of a linked aux pair and, with main_links, the other
// main side of linked mains. Returns how many.
int group_unit_members(int index, int partner, int members, bool main_links,
                       int out[GROUP_UNIT_MAX]);
// The aux number of a unified index, -1 for another channel.
int group_aux_number(int u);
// 0 for main L, 1 for main R, -1 for another channel.
int group_main_side(int u);

// Bit u of group's member words in the store; 0 beyond word_count words.
int group_member_bit(group_word_id_t id, int32_t group, int u, int word_count);
// Sets (value non-zero) or clears bit u & 15 of words[u / 16] for each member below
// word_count x 16.
void group_words_edit(uint16_t *words, int word_count, const int *members, int n, int32_t value);
// The working copy from the store, and back: only the words that differ are written.
void group_words_load(uint16_t words[][GROUP_WORDS_MAX], int columns, int word_count,
                      group_word_id_t id);
void group_words_store(const uint16_t words[][GROUP_WORDS_MAX], int columns, int word_count,
                       group_word_id_t id);

// src cut to size - 1 bytes, never inside a character.
void group_name_copy(char *dst, size_t size, const char *src);
// The two names joined by a slash, each cut to GROUP_PAIR_HALF bytes on a character boundary.
enum { GROUP_PAIR_HALF = 15 };
void group_pair_name(char *dst, size_t size, const char *first, const char *second);
// The console names of input slot and slot + 1 joined.
void group_input_pair_name(char *dst, size_t size, int slot);
