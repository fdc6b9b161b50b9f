// Threads started as far as the system allows, never more than asked.
#include "platform/Threads.h"

#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

int RunOnThreads(int wanted, const std::function<void()>& work) {
    std::mutex failing;
    std::exception_ptr failure;
    auto guarded = [&] {
        try {
            work();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failing);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    // Room is taken before any thread starts, so growing the vector cannot throw while joinable
    // threads stand in it, whose destruction would end the program.
    threads.reserve(std::size_t(wanted > 1 ? wanted - 1 : 0));
    for (int t = 1; t < wanted; ++t) {
        try {
            threads.emplace_back(guarded);
        } catch (const std::system_error&) {
            break;
        }
    }
    guarded();
    for (std::thread& thread : threads)
        thread.join();
    // Read without the lock, since the joins above have ended the other writers; of several
    // exceptions only the first was kept.
    if (failure)
        std::rethrow_exception(failure);
    return int(threads.size()) + 1;
}
