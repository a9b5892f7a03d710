// Reading and writing the handshake secrets file.
#include "tools/secrets/secrets.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#define SECRETS_FIELD(name)                                                                        \
    { #name, offsetof(secrets_set_t, name), sizeof(secrets_set_t::name) }

// File order, which is also the record's order.
const secrets_field_t secrets_fields[SECRETS_FIELD_COUNT] = {
    SECRETS_FIELD(message_prefix),  SECRETS_FIELD(nonce_prefix),
    SECRETS_FIELD(scalar_addend_1), SECRETS_FIELD(scalar_addend_2),
    SECRETS_FIELD(public_key),      SECRETS_FIELD(key_derivation_constant),
    SECRETS_FIELD(mix_a),           SECRETS_FIELD(mix_b),
};

#undef SECRETS_FIELD

namespace {

// A sane file is well under 1 KiB.
constexpr size_t kFileMax = 64 * 1024;

std::string_view trim(std::string_view s) {
    const char *space = " \t\r";
    size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const secrets_field_t *field_named(std::string_view name) {
    for (const secrets_field_t &f : secrets_fields)
        if (name == f.name) return &f;
    return nullptr;
}

int fail(std::string *err, size_t line, const std::string &what) {
    if (err) *err = (line ? "line " + std::to_string(line) + ": " : std::string()) + what;
    return -1;
}

// Decodes one "name = hex" line into set and marks the field as seen.
int parse_line(std::string_view line, size_t line_no, secrets_set_t *set, bool seen[],
               std::string *err) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail(err, line_no, "expected name = hex");
    std::string_view name = trim(line.substr(0, eq));
    std::string_view hex = trim(line.substr(eq + 1));
    const secrets_field_t *f = field_named(name);
    // An unknown name is never repeated: a misplaced "=" leaves part of a value in its place.
    if (!f) return fail(err, line_no, "unknown name");
    size_t index = (size_t)(f - secrets_fields);
    if (seen[index]) return fail(err, line_no, std::string(f->name) + " given twice");
    if (hex.size() != 2 * f->size)
        return fail(err, line_no,
                    std::string(f->name) + " needs " + std::to_string(2 * f->size) + " hex digits");
    uint8_t *out = (uint8_t *)set + f->offset;
    for (size_t i = 0; i < f->size; i++) {
        int hi = hex_digit(hex[2 * i]), lo = hex_digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return fail(err, line_no, std::string(f->name) + " is not hex");
        out[i] = (uint8_t)(hi << 4 | lo);
    }
    seen[index] = true;
    return 0;
}

} // namespace

int secrets_file_parse(std::string_view text, secrets_set_t *set, std::string *err) {
    secrets_set_t parsed{};
    bool seen[SECRETS_FIELD_COUNT] = {};
    int rc = 0;
    size_t line_no = 0;
    while (rc == 0 && !text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line_no++;
        if (line.empty() || line[0] == '#') continue;
        rc = parse_line(line, line_no, &parsed, seen, err);
    }
    for (size_t i = 0; rc == 0 && i < SECRETS_FIELD_COUNT; i++)
        if (!seen[i]) rc = fail(err, 0, std::string(secrets_fields[i].name) + " missing");
    if (rc == 0) *set = parsed;
    sodium_memzero(&parsed, sizeof parsed);
    return rc;
}

int secrets_file_read(const char *path, secrets_set_t *set, std::string *err) {
    FILE *f = std::fopen(path, "rb");
    if (!f) return fail(err, 0, std::string(path) + ": " + std::strerror(errno));
    std::string text(kFileMax + 1, '\0');
    size_t len = std::fread(text.data(), 1, text.size(), f);
    std::fclose(f);
    int rc;
    if (len > kFileMax) {
        rc = fail(err, 0,
                  std::string(path) + ": larger than " + std::to_string(kFileMax) + " bytes");
    } else {
        text.resize(len);
        rc = secrets_file_parse(text, set, err);
    }
    secrets_wipe(&text);
    return rc;
}

std::string secrets_file_format(const secrets_set_t &set) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "# Handshake secrets: keep this file private and out of version control.\n";
    for (const secrets_field_t &f : secrets_fields) {
        text += f.name;
        text += " = ";
        const uint8_t *bytes = (const uint8_t *)&set + f.offset;
        for (size_t i = 0; i < f.size; i++) {
            text += digits[bytes[i] >> 4];
            text += digits[bytes[i] & 15];
        }
        text += '\n';
    }
    return text;
}

int secrets_file_write_new(const char *path, const secrets_set_t &set, std::string *err) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail(err, 0, std::string(path) + ": " + std::strerror(errno));
    std::string text = secrets_file_format(set);
    std::string problem;
    size_t done = 0;
    while (problem.empty() && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += (size_t)n;
        else if (n == 0)
            problem = "short write";
        else if (errno != EINTR)
            problem = std::strerror(errno);
    }
    if (::close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
    secrets_wipe(&text);
    if (problem.empty()) return 0;
    ::unlink(path);
    return fail(err, 0, std::string(path) + ": " + problem);
}

void secrets_wipe(std::string *text) {
    if (!text->empty()) sodium_memzero(text->data(), text->size());
    text->clear();
}
