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
