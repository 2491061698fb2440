#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace kv {

// The threads RunInOrder uses when it is not told: the machine's cores, at most eight (a search
// over a few hundred files gains nothing from more, and the program shares the machine).
[[nodiscard]] std::size_t OrderedWorkThreads();

namespace detail {
// The program's worker threads, made on first use and kept: starting and joining a thread costs
// tens of microseconds (more on a virtual machine), as much as a whole search of a few files.
// post(n, run, context, owner) has run(context) called n times, each on a worker when one is
// free; withdraw(owner) takes back the calls of owner not started yet and says how many.
// run must not touch context after it has told its owner it ended.
void PostWork(std::size_t count, void (*run)(void *), void *context, const void *owner);
[[nodiscard]] std::size_t WithdrawWork(const void *owner);
} // namespace detail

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
// the calling thread, in order. The calling thread is one of the threads: while the item it
// waits for is not done it runs the next one itself, so work that itself runs RunInOrder goes on
// when every worker is busy.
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
    std::condition_variable helpersDone;
    std::size_t next = 0;    // the next item to start
    std::size_t taken = 0;   // the items handed to take
    std::size_t helpers = 0; // the workers' calls posted and not ended
    bool stopped = false;

    // Runs item next with the lock held on entry and on return.
    auto runNext = [&](std::unique_lock<std::mutex> &lock) {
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
    };
    auto mayStart = [&] { return !stopped && next < count && next < taken + window; };
    auto worker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            roomMade.wait(lock, [&] { return stopped || next >= count || next < taken + window; });
            if (!mayStart())
                break;
            runNext(lock);
        }
        // Told with the lock held: once the caller sees the count fall it may leave, and this
        // call touches nothing of it after the unlock.
        if (--helpers == 0)
            helpersDone.notify_all();
    };
    using Worker = decltype(worker);

    // Whatever way this function is left, the workers stop, and those not started are taken back.
    struct Joiner {
        std::unique_lock<std::mutex> lock;
        std::size_t &helpers;
        bool &stopped;
        std::condition_variable &roomMade;
        std::condition_variable &helpersDone;
        const void *owner;
        ~Joiner()
        {
            if (!lock.owns_lock())
                lock.lock();
            stopped = true;
            roomMade.notify_all();
            lock.unlock();
            const std::size_t withdrawn = detail::WithdrawWork(owner);
            lock.lock();
            helpers -= withdrawn;
            helpersDone.wait(lock, [&] { return helpers == 0; });
        }
    };
    helpers = threads - 1;
    Joiner joiner{std::unique_lock<std::mutex>(mutex, std::defer_lock), helpers, stopped, roomMade, helpersDone, &worker};
    detail::PostWork(
        threads - 1, [](void *context) { (*static_cast<Worker *>(context))(); }, &worker, &worker);

    for (std::size_t i = 0; i < count; ++i) {
        std::optional<Result> value;
        {
            std::unique_lock lock(mutex);
            Slot &slot = slots[i % window];
            while (!slot.done) {
                if (mayStart())
                    runNext(lock);
                else
                    itemDone.wait(lock, [&] { return slot.done || mayStart(); });
            }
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
