#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace kv {

// The threads RunInOrder uses when it is not told: the machine's cores, at most eight (a search
// over a few hundred files gains nothing from more, and the program shares the machine).
[[nodiscard]] std::size_t OrderedWorkThreads();

// Runs work(i) for every i below count on several threads and hands each result to
// take(i, std::move(result)) on the calling thread, strictly in the order of i, so whatever take
// adds up comes out as a loop on one thread would make it. take returns false to stop: nothing
// further is started, the few items running finish and are dropped, and RunInOrder returns false
// (true when every result was taken). At most four results per thread wait ahead of take, so a
// stop at the start of a long list wastes little. An exception thrown by work reaches the calling
// thread when its turn comes, as if the loop had thrown there; one thrown by take stops the
// workers and leaves RunInOrder. work runs on other threads: it may touch only what is safe from
// several threads at once (the record cache, the record parsers, the code tables, the text
// conversion), never a Notifier or a widget. threads 0: OrderedWorkThreads(); 1: everything on
// the calling thread, in order.
template <class Work, class Take>
bool RunInOrder(std::size_t count, Work &&work, Take &&take, std::size_t threads = 0)
{
    using Result = std::decay_t<std::invoke_result_t<Work &, std::size_t>>;
    if (threads == 0)
        threads = OrderedWorkThreads();
    threads = std::min(threads, count);
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            if (!take(i, work(i)))
                return false;
        return true;
    }

    struct Slot {
        std::optional<Result> value;
        std::exception_ptr error;
        bool done = false;
    };
    const std::size_t window = threads * 4;
    std::vector<Slot> slots(window);   // item i waits in slot i % window
    std::mutex mutex;
    std::condition_variable itemDone;
    std::condition_variable roomMade;
    std::size_t next = 0;    // the next item to start
    std::size_t taken = 0;   // the items handed to take
    bool stopped = false;

    auto worker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            roomMade.wait(lock, [&] { return stopped || next >= count || next < taken + window; });
            if (stopped || next >= count)
                return;
            const std::size_t i = next++;
            lock.unlock();
            std::optional<Result> value;
            std::exception_ptr error;
            try {
                value.emplace(work(i));
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            Slot &slot = slots[i % window];
            slot.value = std::move(value);
            slot.error = error;
            slot.done = true;
            // Only the next item to take is waited for; only the thread taking waits on it.
            if (i == taken)
                itemDone.notify_one();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(threads);
    // Whatever way this function is left, the workers stop and are joined first.
    struct Joiner {
        std::vector<std::thread> &pool;
        std::mutex &mutex;
        bool &stopped;
        std::condition_variable &roomMade;
        ~Joiner()
        {
            {
                std::lock_guard lock(mutex);
                stopped = true;
            }
            roomMade.notify_all();
            for (std::thread &t : pool)
                t.join();
        }
    } joiner{pool, mutex, stopped, roomMade};
    for (std::size_t t = 0; t < threads; ++t)
        pool.emplace_back(worker);

    for (std::size_t i = 0; i < count; ++i) {
        std::optional<Result> value;
        {
            std::unique_lock lock(mutex);
            Slot &slot = slots[i % window];
            itemDone.wait(lock, [&] { return slot.done; });
            if (slot.error)
                std::rethrow_exception(slot.error);
            value = std::move(slot.value);
            slot = Slot{};
            taken = i + 1;
        }
        // One slot is free: one waiting worker (waking them all costs more than the small items).
        roomMade.notify_one();
        if (!take(i, std::move(*value)))
            return false;
    }
    return true;
}

} // namespace kv
