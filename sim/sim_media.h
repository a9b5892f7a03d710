// The console's media player: its status frames (command 0x71), the answers to media requests
// (command 0x72), the list of its USB drive carried in list chunks, and the standard-input
// controls of the drive, the status stream and the claim words.
#pragma once

#include <cstdint>
#include <netinet/in.h>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sim_t;

inline constexpr uint32_t SIM_MEDIA_STATUS_MS = 500;
// The claim word and its eight identity words below it.
inline constexpr uint16_t SIM_MEDIA_CLAIM = 3301;
inline constexpr uint16_t SIM_MEDIA_IDENTITY_FIRST = 3293;
inline constexpr size_t SIM_MEDIA_IDENTITY_WORDS = 8;

// Play devices and states as the status frames give them.
inline constexpr uint8_t SIM_MEDIA_DEVICE_UDISK = 2;
inline constexpr uint8_t SIM_MEDIA_DEVICE_RECORDER = 5;
inline constexpr uint8_t SIM_MEDIA_DEVICE_BLUETOOTH = 6;
inline constexpr uint8_t SIM_MEDIA_DEVICE_SPDIF = 10;
inline constexpr uint8_t SIM_MEDIA_STOPPED = 1;
inline constexpr uint8_t SIM_MEDIA_PLAYING = 2;
inline constexpr uint8_t SIM_MEDIA_PAUSED = 3;
inline constexpr uint8_t SIM_MEDIA_RECORDING = 5;

struct sim_media_t {
    bool plugged = true;    // the USB drive is in
    bool status_on = true;  // status frames are sent
    bool addressed = false; // a media request has come: status frames flow from then on
    uint8_t device = SIM_MEDIA_DEVICE_UDISK;
    uint8_t state = SIM_MEDIA_STOPPED;
    int track = -1; // index into the drive's tracks, -1 none
    bool repeat_one = false;
    bool bt_playing = false;
    // Seconds played before started_ms, and when playing (or recording) last started.
    uint32_t played_s = 0;
    uint64_t started_ms = 0;
    int listing = -1;            // the folder being listed, -1 none
    uint64_t next_status_ms = 0; // the next periodic status
};

// A command-0x72 request from the sender: a key or mode, a list or play request by id, or the
// continue request of a listing.
void sim_media_request(sim_t &sim, int console, const sockaddr_in &from,
                       std::span<const uint8_t> payload, uint64_t now);
// Every console whose player a request has addressed, with status frames on, sends its status and
// position to its peer when due.
void sim_media_advance(sim_t &sim, uint64_t now);
// Milliseconds until a status is due, -1 when none will be.
int64_t sim_media_wait_ms(const sim_t &sim, uint64_t now);
// "media plug | unplug | status on | status off | claim <w0> .. <w7>" (words after "media");
// false when the words do not fit.
bool sim_media_command(sim_t &sim, const std::vector<std::string_view> &words, uint64_t now);

// The 12-byte status and position payloads of a console at now.
std::vector<uint8_t> sim_media_status_payload(const sim_media_t &media, uint64_t now);
std::vector<uint8_t> sim_media_position_payload(const sim_media_t &media, uint64_t now);
