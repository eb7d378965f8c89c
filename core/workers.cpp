// core/workers.cpp — a few threads that run jobs handed to them while the start-up loads: sound
// files are decoded on them while the game's thread goes on with the next step. A job runs
// once, on any worker, in no set order; it must touch only what its giver handed it.
#include "core/workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct WorkerJob {
    void (*fn)(void*);
    void* arg;
};

struct WorkerPool {
    std::mutex               m;
    std::condition_variable  wake;
    std::deque<WorkerJob>    queue;
    bool                     stopping = false;
    std::vector<std::thread> threads;
};

WorkerPool* Pool = nullptr;

void WorkerLoop(WorkerPool* pool)
{
    while (true) {
        WorkerJob job;
        {
            std::unique_lock<std::mutex> lock(pool->m);
            pool->wake.wait(lock, [pool] { return pool->stopping || !pool->queue.empty(); });
            if (pool->queue.empty()) return;            // stopping, and nothing left to run
            job = pool->queue.front();
            pool->queue.pop_front();
        }
        job.fn(job.arg);
    }
}

} // namespace

int Workers_Start(int threads)
{
    Workers_Stop();
    if (threads == 0) {
        const int cores = (int)std::thread::hardware_concurrency();
        threads = std::clamp(cores - 1, 0, WORKERS_MAX);
    }
    threads = std::min(threads, WORKERS_MAX);
    if (threads <= 0) return 0;
    Pool = new WorkerPool;
    for (int i = 0; i < threads; ++i) {
        try {
            Pool->threads.emplace_back(WorkerLoop, Pool);
        } catch (const std::system_error&) {
            break;                                      // fewer threads; none: jobs run in place
        }
    }
    const int started = (int)Pool->threads.size();
    if (started == 0) {
        delete Pool;
        Pool = nullptr;
    }
    return started;
}

void Workers_Run(void (*job)(void*), void* arg)
{
    if (!Pool) {
        job(arg);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(Pool->m);
        Pool->queue.push_back({job, arg});
    }
    Pool->wake.notify_one();
}

void Workers_Stop()
{
    if (!Pool) return;
    {
        std::lock_guard<std::mutex> lock(Pool->m);
        Pool->stopping = true;
    }
    Pool->wake.notify_all();
    for (std::thread& t : Pool->threads) t.join();
    delete Pool;
    Pool = nullptr;
}
