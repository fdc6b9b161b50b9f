// Work shared out over threads: every thread asked for runs it, and an error on any of them
// comes back once all have ended.
#include "platform/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

TEST(RunOnThreads, RunsTheWorkOnEveryThreadAndWaitsForAll) {
    std::atomic<int> runs{0};
    EXPECT_EQ(RunOnThreads(4, [&] { ++runs; }), 4);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(RunOnThreads(0, [&] { ++runs; }), 1); // the calling thread at least
    EXPECT_EQ(runs, 5);
}

TEST(RunOnThreads, AnErrorOnAnyThreadIsRaisedAfterAllEnded) {
    std::atomic<int> ended{0};
    std::atomic<int> started{0};
    EXPECT_THROW(RunOnThreads(3,
                              [&] {
                                  if (started++ == 1)
                                      throw std::runtime_error("no");
                                  ++ended;
                              }),
                 std::runtime_error);
    EXPECT_EQ(ended, 2);
}
