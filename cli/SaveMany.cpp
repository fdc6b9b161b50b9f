// Atomic saves of many files, made durable together.
#include "cli/SaveMany.h"

#include "platform/Files.h"
#include "tools/PuzzleFile.h"

#include <algorithm>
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
    std::vector<TGroupFile> group;
    group.reserve(files.size());
    for (const TPendingFile& file : files)
        group.push_back({file.Path, file.Lines.Text()});
    const std::vector<std::exception_ptr> errors = WriteFileGroup(group, replace);
    TBatchOutcome outcome;
    outcome.Errors.resize(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!errors[i])
            continue;
        try {
            std::rethrow_exception(errors[i]);
        } catch (const PlatformError& e) {
            outcome.Errors[i] = ErrorText(e);
        } catch (const std::exception& e) {
            outcome.Errors[i] = files[i].Path + ": " + e.what();
        }
    }
    return outcome;
}

namespace {

// Batches queued at most: beyond them the maker waits for the disk.
constexpr std::size_t kMostQueued = 8;

} // namespace

TBackgroundSaver::~TBackgroundSaver() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (writer_.joinable())
        writer_.join();
}

void TBackgroundSaver::Add(std::vector<TPendingFile> files) {
    if (!foreground_ && !writer_.joinable()) {
        try {
            writer_ = std::thread([this] { Write(); });
        } catch (const std::system_error&) {
            foreground_ = true;
        }
    }
    if (foreground_) {
        TBatchOutcome outcome = SaveMany(files, replace_);
        const std::lock_guard<std::mutex> lock(mutex_);
        written_.push_back(std::move(outcome));
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queued_.size() < kMostQueued; });
    queued_.push_back(std::move(files));
    lock.unlock();
    changed_.notify_all();
}

std::vector<TBatchOutcome> TBackgroundSaver::Take(bool all) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (all)
        changed_.wait(lock, [this] { return queued_.empty() && busy_ == 0; });
    std::vector<TBatchOutcome> outcomes = std::move(written_);
    written_.clear();
    return outcomes;
}

void TBackgroundSaver::Write() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queued_.empty() || ending_; });
        if (queued_.empty())
            return;
        std::vector<std::vector<TPendingFile>> batches = std::move(queued_);
        queued_.clear();
        busy_ = batches.size();
        lock.unlock();
        changed_.notify_all();

        std::vector<TPendingFile> group;
        for (std::vector<TPendingFile>& batch : batches)
            for (TPendingFile& file : batch)
                group.push_back(std::move(file));
        const TBatchOutcome outcome = SaveMany(group, replace_);
        // Each batch's part of the group's outcome.
        std::vector<TBatchOutcome> parts(batches.size());
        std::size_t at = 0;
        for (std::size_t b = 0; b < batches.size(); ++b)
            for (std::size_t i = 0; i < batches[b].size(); ++i)
                parts[b].Errors.push_back(outcome.Errors[at++]);

        lock.lock();
        for (TBatchOutcome& part : parts)
            written_.push_back(std::move(part));
        busy_ = 0;
        changed_.notify_all();
    }
}
