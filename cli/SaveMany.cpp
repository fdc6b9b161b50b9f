// Atomic saves of many files on a few threads.
#include "cli/SaveMany.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

void SaveMany(const std::vector<TPendingFile>& files) {
    constexpr std::size_t kWriters = 8;
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    auto write = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            try {
                files[i].Lines.SaveToFile(files[i].Path);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failing);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> writers;
    for (std::size_t w = 1; w < std::min(kWriters, files.size()); ++w)
        writers.emplace_back(write);
    write();
    for (std::thread& writer : writers)
        writer.join();
    if (failure)
        std::rethrow_exception(failure);
}

TBackgroundSaver::~TBackgroundSaver() {
    if (writer_.joinable())
        writer_.join();
}

void TBackgroundSaver::Start(std::vector<TPendingFile> files) {
    count_ = int(files.size());
    failure_ = nullptr;
    writer_ = std::thread([this, batch = std::move(files)] {
        try {
            SaveMany(batch);
        } catch (...) {
            failure_ = std::current_exception();
        }
    });
}

int TBackgroundSaver::Wait() {
    if (!writer_.joinable())
        return 0;
    writer_.join();
    if (failure_)
        std::rethrow_exception(failure_);
    return count_;
}
