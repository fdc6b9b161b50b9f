// Atomic saves of many files on a few threads.
#include "cli/SaveMany.h"

#include "platform/Files.h"
#include "platform/Threads.h"
#include "tools/PuzzleFile.h"

#include <algorithm>
#include <atomic>
#include <system_error>

int TBatchOutcome::Written() const {
    return int(std::count(Errors.begin(), Errors.end(), std::string()));
}

std::string TBatchOutcome::FirstError() const {
    for (const std::string& error : Errors)
        if (!error.empty())
            return error;
    return "";
}

TBatchOutcome SaveMany(const std::vector<TPendingFile>& files, bool replace) {
    constexpr std::size_t kWriters = 8;
    TBatchOutcome outcome;
    outcome.Errors.resize(files.size());
    outcome.Wanted = int(std::min(kWriters, files.size()));
    std::atomic<std::size_t> next{0};
    outcome.Threads = RunOnThreads(outcome.Wanted, [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            try {
                const std::string text = files[i].Lines.Text();
                if (replace)
                    ReplaceFile(files[i].Path, text);
                else
                    CreateNewFile(files[i].Path, text);
            } catch (const PlatformError& e) {
                outcome.Errors[i] = ErrorText(e);
            } catch (const std::exception& e) {
                outcome.Errors[i] = files[i].Path + ": " + e.what();
            }
        }
    });
    return outcome;
}

TBackgroundSaver::~TBackgroundSaver() {
    if (writer_.joinable())
        writer_.join();
}

void TBackgroundSaver::Start(std::vector<TPendingFile> files) {
    // Kept here rather than in the thread's function, so that they are still at hand when the
    // thread cannot start.
    batch_ = std::move(files);
    outcome_ = TBatchOutcome();
    try {
        writer_ = std::thread([this] { outcome_ = SaveMany(batch_, replace_); });
    } catch (const std::system_error&) {
        foreground_ = true;
        outcome_ = SaveMany(batch_, replace_);
    }
}

TBatchOutcome TBackgroundSaver::Wait() {
    if (writer_.joinable())
        writer_.join();
    batch_.clear();
    TBatchOutcome outcome = std::move(outcome_);
    outcome_ = TBatchOutcome();
    return outcome;
}
