#include "tools/secrets/secrets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sodium.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

secrets_set_t generated() {
    secrets_set_t set;
    EXPECT_EQ(secrets_set_generate(&set), 0);
    return set;
}

bool same(const secrets_set_t &a, const secrets_set_t &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Replaces the line that starts with name (and its " = ") by replacement; drops it when empty.
std::string with_line(const std::string &text, const std::string &name,
                      const std::string &replacement) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        if (line.rfind(name + " = ", 0) == 0) line = replacement;
        if (!line.empty()) out += line + "\n";
    }
    return out;
}

std::string value_of(const std::string &text, const std::string &name) {
    size_t at = text.find(name + " = ");
    return text.substr(at + name.size() + 3, text.find('\n', at) - at - name.size() - 3);
}

struct TempDir {
    std::string path;
    TempDir() {
        std::string tmpl = testing::TempDir() + "secrets_XXXXXX";
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        for (const char *f : {"/a.secrets", "/out.inc", "/out.inc.tmp"})
            ::unlink((path + f).c_str());
        ::rmdir(path.c_str());
    }
};

std::string read_all(const std::string &path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the build's tool without a shell; its exit code and what it wrote to standard error.
int run_tool(const std::vector<std::string> &args, std::string *err_text) {
    int pipe_fd[2];
    if (pipe(pipe_fd) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fd[1], 2);
        close(pipe_fd[0]);
        std::vector<char *> argv;
        argv.push_back((char *)ZM_SECRETS_TOOL);
        for (const std::string &a : args) argv.push_back((char *)a.c_str());
        argv.push_back(nullptr);
        execv(ZM_SECRETS_TOOL, argv.data());
        _exit(127);
    }
    close(pipe_fd[1]);
    char buf[512];
    ssize_t n;
    err_text->clear();
    while ((n = read(pipe_fd[0], buf, sizeof buf)) > 0) err_text->append(buf, (size_t)n);
    close(pipe_fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SecretsGenerate, PublicKeyIsTheSumOfTheAddendsTimesB) {
    secrets_set_t a = generated(), b = generated();
    for (const secrets_set_t *set : {&a, &b}) {
        uint8_t scalar[32], point[32];
        crypto_core_ed25519_scalar_add(scalar, set->scalar_addend_1, set->scalar_addend_2);
        ASSERT_EQ(crypto_scalarmult_ed25519_base_noclamp(point, scalar), 0);
        EXPECT_EQ(0, std::memcmp(point, set->public_key, 32));
        EXPECT_EQ(secrets_set_check(*set), 0);
    }
    // Random, not fixed: two sets share no field.
    for (const secrets_field_t &f : secrets_fields)
        EXPECT_NE(
            0, std::memcmp((const uint8_t *)&a + f.offset, (const uint8_t *)&b + f.offset, f.size))
            << f.name;
}

TEST(SecretsCheck, RejectsAKeyThatDoesNotFitTheAddends) {
    secrets_set_t set = generated();
    set.scalar_addend_2[0] ^= 1;
    EXPECT_EQ(secrets_set_check(set), -1);
    set = generated();
    set.public_key[5] ^= 0x10;
    EXPECT_EQ(secrets_set_check(set), -1);
}

TEST(SecretsFile, FormatThenParseGivesTheSameSet) {
    secrets_set_t set = generated(), parsed{};
    std::string err;
    ASSERT_EQ(secrets_file_parse(secrets_file_format(set), &parsed, &err), 0) << err;
    EXPECT_TRUE(same(set, parsed));
}

TEST(SecretsFile, ToleratesCommentsBlankLinesSpacingCaseAndCrlf) {
    secrets_set_t set = generated(), parsed{};
    std::string text = secrets_file_format(set);
    std::string upper_kdf = value_of(text, "key_derivation_constant");
    for (char &c : upper_kdf) c = (char)std::toupper((unsigned char)c);
    text = with_line(text, "key_derivation_constant",
                     "\t key_derivation_constant\t=   " + upper_kdf + "  ");
    std::string loose = "\n  # a comment\n\n";
    for (char c : text) loose += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string err;
    ASSERT_EQ(secrets_file_parse(loose, &parsed, &err), 0) << err;
    EXPECT_TRUE(same(set, parsed));
}

TEST(SecretsFile, BadFilesAreRefusedWithoutShowingValues) {
    secrets_set_t set = generated();
    const std::string good = secrets_file_format(set);
    const std::string nonce = value_of(good, "nonce_prefix");
    struct Case {
        const char *what;
        std::string text;
        const char *err_has;
    };
    const Case cases[] = {
        {"missing key", with_line(good, "public_key", ""), "public_key missing"},
        {"bad hex", with_line(good, "nonce_prefix", "nonce_prefix = " + nonce.substr(0, 62) + "zz"),
         "line 3: nonce_prefix is not hex"},
        {"short value", with_line(good, "nonce_prefix", "nonce_prefix = " + nonce.substr(2)),
         "line 3: nonce_prefix needs 64 hex digits"},
        {"long value", with_line(good, "nonce_prefix", "nonce_prefix = " + nonce + "00"),
         "line 3: nonce_prefix needs 64 hex digits"},
        {"inner space",
         with_line(good, "nonce_prefix",
                   "nonce_prefix = " + nonce.substr(0, 32) + " " + nonce.substr(32)),
         "line 3: nonce_prefix needs 64 hex digits"},
        {"unknown name", good + "nonce_prefx = " + nonce + "\n", "line 10: unknown name"},
        {"given twice", good + "nonce_prefix = " + nonce + "\n",
         "line 10: nonce_prefix given twice"},
        {"no equals sign", good + nonce + "\n", "line 10: expected name = hex"},
        {"empty file", "", "message_prefix missing"},
    };
    for (const Case &c : cases) {
        secrets_set_t parsed;
        std::memset(&parsed, 0xAB, sizeof parsed);
        secrets_set_t untouched = parsed;
        std::string err;
        EXPECT_EQ(secrets_file_parse(c.text, &parsed, &err), -1) << c.what;
        EXPECT_NE(err.find(c.err_has), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(err.find(nonce.substr(0, 16)), std::string::npos) << c.what << ": " << err;
        EXPECT_TRUE(same(parsed, untouched)) << c.what;
    }
}

TEST(SecretsFile, AnUnknownNameIsShownOnlyWhenItCannotBeAValue) {
    const secrets_set_t set = generated();
    const std::string good = secrets_file_format(set);
    const std::string nonce = value_of(good, "nonce_prefix");
    struct Case {
        const char *what;
        std::string line;
        std::string err;
    };
    const Case cases[] = {
        {"a misspelt name", "nonce_prefx = " + nonce, "line 10: unknown name"},
        {"a name run into its value", "mix_a" + nonce.substr(0, 20) + "=" + nonce.substr(20),
         "line 10: unknown name"},
        {"the value before the equals sign", nonce + " = 00", "line 10: unknown name"},
        {"name and value before it", "nonce_prefix " + nonce + " = 00", "line 10: unknown name"},
        {"a short run of hex digits", nonce.substr(0, 20) + "=" + nonce.substr(20),
         "line 10: unknown name"},
        {"upper-case hex digits", "ABCDEF0123 = 00", "line 10: unknown name"},
        {"a long name", std::string(33, 'q') + " = " + nonce, "line 10: unknown name"},
        {"other characters", "nonce-prefix = " + nonce, "line 10: unknown name"},
        {"nothing before the equals sign", "= " + nonce, "line 10: unknown name"},
        {"a name of 32 characters", std::string(32, 'q') + " = 00", "line 10: unknown name"},
    };
    for (const Case &c : cases) {
        secrets_set_t parsed;
        std::string err;
        EXPECT_EQ(secrets_file_parse(good + c.line + "\n", &parsed, &err), -1) << c.what;
        EXPECT_EQ(err, c.err) << c.what;
    }
}

TEST(SecretsFile, WriteNewIsPrivateAndNeverReplacesAFile) {
    TempDir dir;
    std::string path = dir.path + "/a.secrets";
    secrets_set_t set = generated(), other = generated(), read{};
    std::string err;
    ASSERT_EQ(secrets_file_write_new(path.c_str(), set, &err), 0) << err;
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(secrets_file_write_new(path.c_str(), other, &err), -1);
    ASSERT_EQ(secrets_file_read(path.c_str(), &read, &err), 0) << err;
    EXPECT_TRUE(same(read, set));

    EXPECT_EQ(secrets_file_read((dir.path + "/none").c_str(), &read, &err), -1);
    EXPECT_NE(err.find("/none"), std::string::npos) << err;
}

TEST(SecretsTool, GenerateKeepsAnExistingSet) {
    TempDir dir;
    std::string path = dir.path + "/a.secrets", err;
    ASSERT_EQ(run_tool({"generate", path}, &err), 0) << err;
    std::string first = read_all(path);
    secrets_set_t set;
    ASSERT_EQ(secrets_file_parse(first, &set, &err), 0) << err;
    EXPECT_EQ(secrets_set_check(set), 0);
    ASSERT_EQ(run_tool({"generate", path}, &err), 0) << err;
    EXPECT_EQ(read_all(path), first);
}

TEST(SecretsTool, ValuesRefusesAMismatchedSetAndNamesNoValue) {
    TempDir dir;
    std::string path = dir.path + "/a.secrets", out = dir.path + "/out.inc", err;
    secrets_set_t set = generated();
    set.scalar_addend_1[3] ^= 4;
    ASSERT_EQ(secrets_file_write_new(path.c_str(), set, &err), 0) << err;
    std::string addend = value_of(secrets_file_format(set), "scalar_addend_1");

    EXPECT_EQ(run_tool({"values", path, out}, &err), 1);
    EXPECT_NE(err.find("public_key does not match"), std::string::npos) << err;
    EXPECT_EQ(err.find(addend.substr(0, 16)), std::string::npos) << err;
    EXPECT_NE(access(out.c_str(), F_OK), 0);
}
