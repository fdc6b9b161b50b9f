// Many files written at once: the one place where vtx writes a batch of files.
#pragma once

#include "platform/LineList.h"

#include <string>
#include <thread>
#include <vector>

struct TPendingFile {
    std::string Path;
    TLineList Lines;
};

// What became of a batch: for each file in its order, the empty text when it was written, else
// the error as vtx prints it.
struct TBatchOutcome {
    std::vector<std::string> Errors;

    int Written() const;
    // The first error in the files' order, or the empty text.
    std::string FirstError() const;
};

// Writes every file whole or not at all as one group (WriteFileGroup): the disk is waited for
// once for the batch, not for each file. New files are created new: a file or a link already at
// a name is refused and never followed. With `replace`, an existing file is replaced
// (ReplaceFile's rules, links included).
TBatchOutcome SaveMany(const std::vector<TPendingFile>& files, bool replace);

// Writes batches of files in the background, one batch after the other, so that the next
// batch can be made meanwhile; in the foreground when no thread can start.
class TBackgroundSaver {
  public:
    explicit TBackgroundSaver(bool replace) : replace_(replace) {}
    // Waits for the batch in hand.
    ~TBackgroundSaver();
    TBackgroundSaver(const TBackgroundSaver&) = delete;
    TBackgroundSaver& operator=(const TBackgroundSaver&) = delete;

    // Starts writing the files with SaveMany; a batch in hand must have been waited for.
    void Start(std::vector<TPendingFile> files);
    // Waits for the batch in hand and gives its outcome, empty when there is none.
    TBatchOutcome Wait();
    // Whether a batch had to be written in the foreground, as its thread could not start.
    bool WroteInForeground() const { return foreground_; }

  private:
    bool replace_;
    std::vector<TPendingFile> batch_;
    std::thread writer_;
    TBatchOutcome outcome_;
    bool foreground_ = false;
};
