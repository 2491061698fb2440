/*
 * Keeps one process-wide pool of detached threads behind PostWork and WithdrawWork. Posted calls
 * queue in m_calls, and a thread in serve takes the oldest, runs it and comes back for more.
 * m_mutex guards the queue and both counters. The pool grows when running and waiting calls
 * outnumber its threads, and it does not shrink.
 */
#include "platform/system/orderedwork.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace kv {

std::size_t OrderedWorkThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency gives 0 when the number is not known; the clamp makes that 1.
    return std::clamp<std::size_t>(cores, 1, 8);
}

namespace detail {
namespace {

struct Call {
    void (*run)(void *);
    void *context;
    const void *owner;
};

class Workers {
public:
    void post(std::size_t count, void (*run)(void *), void *context, const void *owner)
    {
        {
            std::lock_guard lock(m_mutex);
            for (std::size_t n = 0; n < count; ++n)
                m_calls.push_back({run, context, owner});
            // A thread for every call waiting at once, so posted calls run side by side.
            while (m_threads < m_busy + m_calls.size()) {
                // With 3 threads, 2 of them busy, and 3 calls queued, 3 < 5 starts two more.
                std::thread(&Workers::serve, this).detach();
                ++m_threads;
            }
        }
        if (count == 1)
            m_posted.notify_one();
        else if (count > 1)
            m_posted.notify_all();
    }

    // A call that serve has already popped is not counted, so the owner must still wait for that
    // one to end.
    std::size_t withdraw(const void *owner)
    {
        std::lock_guard lock(m_mutex);
        const auto kept = std::remove_if(m_calls.begin(), m_calls.end(), [owner](const Call &c) { return c.owner == owner; });
        const auto withdrawn = static_cast<std::size_t>(m_calls.end() - kept);
        m_calls.erase(kept, m_calls.end());
        return withdrawn;
    }

private:
    void serve()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_posted.wait(lock, [this] { return !m_calls.empty(); });
            const Call call = m_calls.front();
            m_calls.pop_front();
            ++m_busy;
            lock.unlock();
            // Runs without the lock, so run may itself post work. It must not throw: an exception
            // leaving the thread would end the program.
            call.run(call.context);
            lock.lock();
            --m_busy;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Call> m_calls;
    std::size_t m_threads = 0;
    std::size_t m_busy = 0;
};

// Never destroyed: its threads wait for work until the process ends.
Workers &SharedWorkers()
{
    static Workers *const workers = new Workers;
    return *workers;
}

} // namespace

void PostWork(std::size_t count, void (*run)(void *), void *context, const void *owner)
{
    SharedWorkers().post(count, run, context, owner);
}

std::size_t WithdrawWork(const void *owner)
{
    return SharedWorkers().withdraw(owner);
}

} // namespace detail

} // namespace kv
