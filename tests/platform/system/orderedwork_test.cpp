/*
 * Checks that RunInOrder runs items on several threads yet hands their results to the caller one
 * by one in item order. Each call passes a count, a work function that may run on any worker, and
 * a take function that runs on the calling thread and returns false to stop. That split decides
 * the locking in these tests: what the work function shares is atomic or under a mutex, while what
 * only the take function touches is plain. The tests cover stopping, exceptions from either
 * function, real parallelism and nested calls.
 */
#include "platform/system/orderedwork.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Work that takes longer for lower items, so the items finish out of order.
std::string SlowForLow(std::size_t i, std::size_t count)
{
    // With 200 items, item 0 sleeps 2000 microseconds and item 199 only 10.
    std::this_thread::sleep_for(std::chrono::microseconds((count - i) * 10));
    return std::to_string(i);
}

} // namespace

TEST(RunInOrder, HandsEveryResultOverInOrderWhateverTheThreads)
{
    // Covers a thread count of 0 and counts above the number of items; an empty list must still
    // report that it ran whole.
    for (std::size_t threads : {0u, 1u, 3u, 8u, 64u}) {
        for (std::size_t count : {0u, 1u, 5u, 200u}) {
            std::vector<std::string> seen;
            std::thread::id caller = std::this_thread::get_id();
            bool onCaller = true;
            const bool whole = kv::RunInOrder(
                count, [&](std::size_t i) { return SlowForLow(i, count); },
                [&](std::size_t i, std::string &&s) {
                    // Collected in a flag and checked after the run, so one result covers all
                    // items.
                    onCaller = onCaller && std::this_thread::get_id() == caller;
                    EXPECT_EQ(s, std::to_string(i));
                    seen.push_back(std::move(s));
                    return true;
                },
                threads);
            EXPECT_TRUE(whole);
            ASSERT_EQ(seen.size(), count) << threads << " threads";
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(seen[i], std::to_string(i));
            EXPECT_TRUE(onCaller);
        }
    }
}

TEST(RunInOrder, AStopStartsNothingFurther)
{
    // Atomic because several workers raise it at once; `takenCount` changes only on the calling
    // thread.
    std::atomic<std::size_t> started{0};
    std::size_t takenCount = 0;
    const bool whole = kv::RunInOrder(
        10000,
        [&](std::size_t i) {
            ++started;
            return i;
        },
        [&](std::size_t i, std::size_t &&) {
            ++takenCount;
            // Items 0 and 1 continue and item 2 stops, so the item that stops the run counts as
            // taken: 3 in all.
            return i < 2;
        },
        4);
    // The limit below comes to 3 + 16 + 4 = 23 started items out of 10000.
    EXPECT_FALSE(whole);
    EXPECT_EQ(takenCount, 3u);
    // Only the window ahead of the stop was started, not the whole list.
    EXPECT_LE(started.load(), 3u + 4u * 4u + 4u);
}

TEST(RunInOrder, AThrowingItemReachesTheCallerAtItsTurn)
{
    for (std::size_t threads : {1u, 4u}) {
        std::vector<int> seen;
        EXPECT_THROW(kv::RunInOrder(
                         50,
                         [](std::size_t i) {
                             // Item 7 may fail on a worker while earlier items are still running;
                             // the exception must wait until items 0 to 6 have been taken.
                             if (i == 7)
                                 throw std::runtime_error("damaged");
                             return static_cast<int>(i);
                         },
                         [&](std::size_t, int &&v) {
                             seen.push_back(v);
                             return true;
                         },
                         threads),
                     std::runtime_error);
        // Everything before the item was handed over, nothing after it.
        ASSERT_EQ(seen.size(), 7u) << threads << " threads";
        EXPECT_EQ(seen.back(), 6);
    }
    // An exception from the take function must reach the caller too, even with workers still busy.
    EXPECT_THROW(kv::RunInOrder(
                     50, [](std::size_t i) { return i; },
                     [](std::size_t i, std::size_t &&) -> bool {
                         if (i == 3)
                             throw std::logic_error("take");
                         return true;
                     },
                     4),
                 std::logic_error);
}

TEST(RunInOrder, ItemsRunAtTheSameTime)
{
    // Four items that each wait for all four to be running finish only when run side by side.
    std::mutex mutex;
    std::condition_variable all;
    int running = 0;
    bool met = true;
    kv::RunInOrder(
        4,
        [&](std::size_t) {
            std::unique_lock lock(mutex);
            ++running;
            all.notify_all();
            // The wait releases the mutex so that the others can enter, and the fourth arrival
            // wakes them all. If they don't run together, the wait gives false after 20 seconds
            // instead of hanging the test.
            return all.wait_for(lock, std::chrono::seconds(20), [&] { return running == 4; });
        },
        [&](std::size_t, bool &&together) {
            met = met && together;
            return true;
        },
        4);
    EXPECT_TRUE(met);
    EXPECT_GE(kv::OrderedWorkThreads(), 1u);
    EXPECT_LE(kv::OrderedWorkThreads(), 8u);
}

TEST(RunInOrder, WorkThatRunsInOrderItselfFinishesWhenEveryThreadIsBusy)
{
    // Each outer item runs an inner list on as many threads as the outer one holds, and the
    // outer call is repeated: the workers kept between calls and the busy ones never stall it.
    for (int round = 0; round < 20; ++round) {
        std::vector<std::size_t> sums;
        const bool whole = kv::RunInOrder(
            16,
            [](std::size_t i) {
                // Needs no lock: the inner take function runs on the thread that made the inner
                // call, which is this one.
                std::size_t sum = 0;
                (void)kv::RunInOrder(
                    8, [i](std::size_t j) { return i * 8 + j; },
                    [&sum](std::size_t, std::size_t &&v) {
                        sum += v;
                        return true;
                    },
                    8);
                return sum;
            },
            [&](std::size_t, std::size_t &&sum) {
                sums.push_back(sum);
                return true;
            },
            8);
        ASSERT_TRUE(whole);
        ASSERT_EQ(sums.size(), 16u);
        // Item i adds up i * 8 + j for j = 0 to 7, which is i * 64 + 28; for i = 1 that is 8 + ...
        // + 15 = 92.
        for (std::size_t i = 0; i < sums.size(); ++i)
            EXPECT_EQ(sums[i], i * 64 + 28);
    }
}
