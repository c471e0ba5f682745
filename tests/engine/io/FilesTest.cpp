/*
 * Runs the file helpers against temporary folders: joining names below a root, replacing files
 * whole, reading them, setting a damaged file aside and finding a free name. Unsafe path parts
 * throw, while reads, writes and moves report failure through what they return. The write tests
 * interrupt a replacement by a failing writer and by a kill, and expect complete contents each
 * time.
 */
#include "engine/io/Files.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine::Io;
namespace fs = std::filesystem;

TEST(SafeJoin, AcceptsPlainNamesAndNestedSegments) {
    fs::path root = "/data/root";
    EXPECT_EQ(SafeJoin(root, {"card", "01ARZ3NDEKTSV4RRFFQ69G5FAV.card"}),
              fs::path("/data/root/card/01ARZ3NDEKTSV4RRFFQ69G5FAV.card"));
    // One part may hold several segments, provided that each is a plain name.
    EXPECT_EQ(SafeJoin(root, {"material/shape"}), fs::path("/data/root/material/shape"));
}

TEST(SafeJoin, AnswersInNormalFormWhateverTheRootsForm) {
    for (std::string_view root : {"/data/root", "/data/root/", "/data//root", "/data/./root", "/data/x/../root",
                                  "/data/root/.", "data/root", "./data/root", "/", "//"}) {
        const fs::path base(root);
        EXPECT_EQ(SafeJoin(base, {"a", "b/c.card"}), (base / "a/b/c.card").lexically_normal()) << root;
        // Path comparison goes element by element and overlooks doubled separators, so
        // "/data//root/a" would equal "/data/root/a". Comparing the native strings also pins down
        // the spelling.
        EXPECT_EQ(SafeJoin(base, {"a"}).native(), (base / "a").lexically_normal().native()) << root;
    }
}

TEST(SafeJoin, RejectsTraversalAndAbsoluteParts) {
    fs::path root = "/data/root";
    // The empty part and "." would name the root itself, and "a/../../b" goes down one level but
    // up two. "a//b" and "x/." would stay inside the root, yet they are refused too because a
    // segment is empty or a dot.
    for (std::string_view bad : {"", ".", "..", "../x", "a/../../b", "/etc/passwd", "a//b", "a\\b", "x/."}) {
        EXPECT_THROW(SafeJoin(root, {bad}), UnsafePathError) << bad;
    }
}

TEST(AtomicWrite, ReplacesWholeFileAndLeavesNoTemp) {
    QuorTest::TempDir dir;
    auto target = dir / "sub/file.json";
    // The folder "sub" has not been made here, so the write has to create it.
    ASSERT_TRUE(AtomicWriteFile(target, std::string_view("first")));
    ASSERT_TRUE(AtomicWriteFile(target, std::string_view("second")));
    EXPECT_EQ(ReadFileText(target).value(), "second");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST(AtomicWrite, FailingWriterKeepsOldFile) {
    QuorTest::TempDir dir;
    auto target = dir / "file.bin";
    ASSERT_TRUE(AtomicWriteFile(target, std::string_view("old contents")));
    std::vector<std::uint8_t> bytes(4096, 7);
    // Writes 2048 of the 4096 bytes and then fails with the errno of a full disk. Had the
    // descriptor belonged to the target itself, the old contents would be gone.
    auto halfThenFail = [](int fd, std::span<const std::uint8_t> b) {
        (void)!::write(fd, b.data(), b.size() / 2);
        errno = ENOSPC;
        return false;
    };
    auto result = AtomicWriteFile(target, bytes, {}, halfThenFail);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot write"), std::string::npos);
    EXPECT_EQ(ReadFileText(target).value(), "old contents");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST(AtomicWrite, KilledWriterNeverLeavesTornTarget) {
    QuorTest::TempDir dir;
    auto target = dir / "record.data";
    std::string a(200000, 'a'), b(200000, 'b');
    ASSERT_TRUE(AtomicWriteFile(target, a, {.sync = false}));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child loops until it is killed, so it never returns into the test runner. It starts
        // with b, as i is 0, and then alternates with a.
        for (int i = 0;; ++i) AtomicWriteFile(target, (i % 2) ? a : b, {.sync = false});
    }
    // The pause lets the child get into its loop; the kill then lands at an arbitrary point of a
    // write. SIGKILL cannot be caught, so no cleanup code runs in the child.
    usleep(50000);
    kill(child, SIGKILL);
    int status = 0;
    // Once the child has been reaped it can no longer replace the file, so the read below sees a
    // settled state.
    waitpid(child, &status, 0);
    auto text = ReadFileText(target).value();
    // Size alone would miss a file that mixes both texts, since they are equally long; the next
    // check compares the contents.
    ASSERT_EQ(text.size(), a.size());
    EXPECT_TRUE(text == a || text == b);
}

TEST(AtomicWrite, AppliesRequestedMode) {
    QuorTest::TempDir dir;
    auto target = dir / "prefs.json";
    ASSERT_TRUE(
        AtomicWriteFile(target, std::string_view("{}"), {.mode = fs::perms::owner_read | fs::perms::owner_write}));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // The mask removes the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ReadFile, MissingFileOrFolderIsNone) {
    QuorTest::TempDir dir;
    EXPECT_FALSE(ReadFileText(dir / "absent"));
    EXPECT_FALSE(ReadFileBytes(dir / "absent"));
    EXPECT_FALSE(ReadFileText(dir.path()));
    EXPECT_FALSE(ReadFileBytes(dir.path()));
}

TEST(KeepAside, MovesOrCopiesTheFileAndSaysWhyNot) {
    // The two modes part ways when the aside name is taken: a move replaces the older file, while
    // a copy reports an error and leaves both files as they were.
    struct Case {
        const char* name;
        bool copy;
        bool asideTaken;
        bool kept; // the aside file holds the damaged text
        bool pathStays;
    };
    for (const Case& c : {Case{"moved", false, false, true, false}, Case{"copied", true, false, true, true},
                          Case{"moved over an older one", false, true, true, false},
                          Case{"no copy over an older one", true, true, false, true}}) {
        QuorTest::TempDir dir;
        const auto path = dir / "preferences";
        const auto aside = dir / "preferences.unreadable";
        ASSERT_TRUE(AtomicWriteFile(path, std::string_view("garbage")));
        if (c.asideTaken) {
            ASSERT_TRUE(AtomicWriteFile(aside, std::string_view("older")));
        }
        const std::error_code ec = KeepAside(path, aside, c.copy);
        // An error_code converts to true when it holds an error, so !ec means that the file was
        // kept.
        EXPECT_EQ(!ec, c.kept) << c.name << ": " << ec.message();
        EXPECT_EQ(ReadFileText(aside).value(), c.kept ? "garbage" : "older") << c.name;
        EXPECT_EQ(fs::exists(path), c.pathStays) << c.name;
    }
    QuorTest::TempDir dir;
    EXPECT_TRUE(KeepAside(dir / "missing", dir / "missing.unreadable")) << "a missing file is an error";
    EXPECT_FALSE(fs::exists(dir / "missing.unreadable"));
}

TEST(FreeNameBeside, CountsOnPastNamesThatAreTaken) {
    QuorTest::TempDir dir;
    const auto path = dir / "preferences";
    EXPECT_EQ(FreeNameBeside(path, ".unreadable-1"), dir / "preferences.unreadable-1");
    ASSERT_TRUE(AtomicWriteFile(dir / "preferences.unreadable-1", std::string_view("a")));
    // The counter starts at 2 and is added after the whole suffix, so "-1" is followed by "-1-2"
    // and not by "-2".
    EXPECT_EQ(FreeNameBeside(path, ".unreadable-1"), dir / "preferences.unreadable-1-2");
    fs::create_directories(dir / "preferences.unreadable-1-2"); // a folder takes the name too
    EXPECT_EQ(FreeNameBeside(path, ".unreadable-1"), dir / "preferences.unreadable-1-3");
}
