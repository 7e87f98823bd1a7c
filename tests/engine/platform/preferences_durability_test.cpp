// Killing the process right after a write returns loses neither that write nor earlier ones.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/preferences_store.h"

namespace lk {
namespace {

// A child process that writes into the store and reports each write that returned by one
// byte on a pipe; the parent kills it with SIGKILL, so nothing closes the store cleanly.
class KilledWriter {
public:
    // `writes` is how many keys the child writes ("key 0" = 0, "key 1" = 1, ...); after the
    // last one it waits to be killed.
    KilledWriter(const std::filesystem::path& dir, int writes) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            runChild(dir, writes, fds[1]);
        }
        close(fds[1]);
        readFd_ = fds[0];
    }
    KilledWriter(const KilledWriter&) = delete;
    KilledWriter& operator=(const KilledWriter&) = delete;
    ~KilledWriter() {
        kill();
        if (readFd_ >= 0) close(readFd_);
    }

    bool started() const { return pid_ > 0; }

    // Waits until the child reports `count` more completed writes.
    bool awaitWrites(int count) {
        for (int i = 0; i < count; ++i) {
            char byte = 0;
            if (read(readFd_, &byte, 1) != 1) return false;
        }
        return true;
    }

    // Kills the child and reaps it; true when it died of the signal.
    bool kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    [[noreturn]] static void runChild(const std::filesystem::path& dir, int writes, int fd) {
        PreferencesStore::OpenResult result = PreferencesStore::open(dir);
        if (!result.ok()) _exit(2);
        for (int i = 0; i < writes; ++i) {
            result.store->setInt("key " + std::to_string(i), i);
            const char byte = 'w';
            if (write(fd, &byte, 1) != 1) _exit(3);
        }
        for (;;) pause();
    }

    pid_t pid_ = -1;
    int readFd_ = -1;
};

class PreferencesDurability : public ::testing::Test {
protected:
    void SetUp() override {
        std::optional<TemporaryDataDir> made = TemporaryDataDir::create();
        ASSERT_TRUE(made);
        dir_ = std::move(made);
        log::clear();
    }

    // The store as the next run of the game finds it: healthy, never set aside.
    PreferencesStore reopen() {
        PreferencesStore::OpenResult result = PreferencesStore::open(dir_->path());
        EXPECT_EQ(result.status, PreferencesStore::OpenResult::Status::Opened) << result.error;
        EXPECT_EQ(log::errorCount(), 0u);
        if (!result.store) return PreferencesStore::openInMemory();
        return std::move(*result.store);
    }

    std::optional<TemporaryDataDir> dir_;
};

TEST_F(PreferencesDurability, KillRightAfterWriteKeepsEveryWrite) {
    {
        KilledWriter child(dir_->path(), 3);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.awaitWrites(3));
        ASSERT_TRUE(child.kill());
    }
    PreferencesStore store = reopen();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(store.getInt("key " + std::to_string(i), -1), i) << "key " << i;
}

TEST_F(PreferencesDurability, KillWhileWritingKeepsEveryAcknowledgedWrite) {
    constexpr int kAcknowledged = 200;
    {
        // The child writes far more than the parent waits for, so the kill lands mid-write.
        KilledWriter child(dir_->path(), 100000);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.awaitWrites(kAcknowledged));
        ASSERT_TRUE(child.kill());
    }
    PreferencesStore store = reopen();
    for (int i = 0; i < kAcknowledged; ++i)
        ASSERT_EQ(store.getInt("key " + std::to_string(i), -1), i) << "key " << i;
}

}  // namespace
}  // namespace lk
