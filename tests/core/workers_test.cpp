// tests/core/workers_test.cpp — the worker threads: every job handed over runs once, on a worker;
// stopping runs what is queued; with no workers a job runs in the call.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/workers.h"

namespace {

const int JOBS = 500;

struct Tally {
    std::atomic<int> runs[JOBS] = {};
    std::mutex       m;
    std::set<std::thread::id> threads;
};

struct Job {
    Tally* tally;
    int    index;
};

void Count(void* arg)
{
    const Job* j = static_cast<const Job*>(arg);
    j->tally->runs[j->index].fetch_add(1);
    std::lock_guard<std::mutex> lock(j->tally->m);
    j->tally->threads.insert(std::this_thread::get_id());
}

TEST(Workers, EveryJobRunsOnceOnAWorkerAndStopRunsWhatIsQueued)
{
    Tally tally;
    std::vector<Job> jobs;
    for (int i = 0; i < JOBS; ++i) jobs.push_back({&tally, i});
    ASSERT_EQ(Workers_Start(3), 3);
    for (Job& j : jobs) Workers_Run(Count, &j);
    Workers_Stop();
    for (int i = 0; i < JOBS; ++i) EXPECT_EQ(tally.runs[i].load(), 1) << i;
    EXPECT_EQ(tally.threads.count(std::this_thread::get_id()), 0u);
    EXPECT_GE(tally.threads.size(), 1u);
    EXPECT_LE(tally.threads.size(), 3u);
}

TEST(Workers, WithoutWorkersAJobRunsInTheCall)
{
    Tally tally;
    Job j{&tally, 7};
    Workers_Run(Count, &j);                          // never started
    EXPECT_EQ(tally.runs[7].load(), 1);
    EXPECT_EQ(Workers_Start(-1), 0);                 // none asked for
    Workers_Run(Count, &j);
    EXPECT_EQ(tally.runs[7].load(), 2);
    EXPECT_EQ(tally.threads, std::set<std::thread::id>{std::this_thread::get_id()});
    // the default: one fewer than the cores, never more than the cap
    const int started = Workers_Start();
    EXPECT_GE(started, 0);
    EXPECT_LE(started, WORKERS_MAX);
    Workers_Stop();
    Workers_Stop();                                  // a second stop does nothing
}

} // namespace
