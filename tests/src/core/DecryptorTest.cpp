#include "core/Decryptor.h"

#include "core/ProcessState.h"
#include "core/Settings.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class DecryptorTest : public ::testing::Test {
protected:
    void SetUp() override { Quor::Core::Settings::Set("material_file_key", "00112233445566778899aabbccddeeff"); }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    static std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
};

} // namespace

// data/material_1000.json: openssl enc -aes-128-cbc -K 00112233445566778899aabbccddeeff
// -iv f0e1d2c3b4a5968778695a4b3c2d1e0f over the bytes i % 251 for i in 0..999 (1008 bytes of ciphertext).
TEST_F(DecryptorTest, MaterialFileDecryptsToExactPlaintextLength) {
    auto file =
        Engine::Io::ReadFileBytes(std::filesystem::path(QUOR_SOURCE_DIR) / "tests/src/core/data/material_1000.json");
    ASSERT_TRUE(file);
    const auto plain = Decryptor::Decrypt(*file);
    ASSERT_EQ(plain.size(), 1000u);
    for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], i % 251) << i;

    EXPECT_EQ(Decryptor::Decrypt(Bytes(R"({"iv":"8OHSw7Sllod4aVpLPC0eDw==","ct":"kH18G9KCH80z7iayqQ7uPQ=="})")),
              Bytes("PNG!"));
}

TEST_F(DecryptorTest, EveryJsonLayoutOfTheSameFileDecryptsAlike) {
    // Members in either order, spacing, extra members and a duplicated member (left to the full
    // parser) all name the same cipher text; trailing text and a stray backslash are refused.
    for (std::string_view layout :
         {R"({"iv":"8OHSw7Sllod4aVpLPC0eDw==","ct":"kH18G9KCH80z7iayqQ7uPQ=="})",
          R"(  { "ct" : "kH18G9KCH80z7iayqQ7uPQ==" ,
                 "iv":"8OHSw7Sllod4aVpLPC0eDw==" }  )",
          R"({"v":"1","iv":"8OHSw7Sllod4aVpLPC0eDw==","ct":"kH18G9KCH80z7iayqQ7uPQ=="})",
          R"({"iv":"8OHSw7Sllod4aVpLPC0eDw==","ct":"kH18G9KCH80z7iayqQ7uPQ==","n":2})",
          R"({"iv":"8OHSw7Sllod4aVpLPC0eDw==","iv":"8OHSw7Sllod4aVpLPC0eDw==","ct":"kH18G9KCH80z7iayqQ7uPQ=="})"}) {
        EXPECT_EQ(Decryptor::Decrypt(Bytes(layout)), Bytes("PNG!")) << layout;
    }
    EXPECT_ANY_THROW(
        Decryptor::Decrypt(Bytes(R"({"iv":"8OHSw7Sllod4aVpLPC0eDw==","ct":"kH18G9KCH80z7iayqQ7uPQ=="} trailing)")));
    EXPECT_ANY_THROW(
        Decryptor::Decrypt(Bytes(R"({"iv":"8OHSw7Sllod4aVpLPC0eDw==","ct":"kH18G9KCH8\/z7iayqQ7uPQ=="})")));
}

TEST_F(DecryptorTest, MalformedFilesRaise) {
    for (std::string_view bad :
         {"not json", R"({"iv":"8OHSw7Sllod4aVpLPC0eDw=="})", R"({"iv":"@@","ct":"kH18G9KCH80z7iayqQ7uPQ=="})",
          R"({"iv":"8OHSw7Sllod4aVpLPC0eDw==","ct":"kH18G9KCH80z7iayqQ7uPA=="})"}) {
        EXPECT_ANY_THROW(Decryptor::Decrypt(Bytes(bad))) << bad;
    }
    Quor::Core::Settings::Set("material_file_key", "0011");
    EXPECT_ANY_THROW(Decryptor::Decrypt(Bytes(R"({"iv":"8OHSw7Sllod4aVpLPC0eDw==","ct":"kH18G9KCH80z7iayqQ7uPQ=="})")));
}

TEST_F(DecryptorTest, WorkerVariantCallsBackOnTheMainThread) {
    Engine::MainThread::MarkCurrentThreadAsMain();
    std::vector<std::vector<std::uint8_t>> results;
    Decryptor::DecryptOnWorkerThread(Bytes(R"({"iv":"8OHSw7Sllod4aVpLPC0eDw==","ct":"kH18G9KCH80z7iayqQ7uPQ=="})"),
                                     [&](std::vector<std::uint8_t> plain) { results.push_back(std::move(plain)); });
    Decryptor::DecryptOnWorkerThread(Bytes("not json"),
                                     [&](std::vector<std::uint8_t> plain) { results.push_back(std::move(plain)); });
    EXPECT_TRUE(results.empty());
    Engine::ThreadPool::Shared().WaitIdle();
    Engine::MainThread::RunPending();
    // Two work items may finish in either order.
    EXPECT_THAT(results, ::testing::UnorderedElementsAre(Bytes("PNG!"), Bytes("")));
}
