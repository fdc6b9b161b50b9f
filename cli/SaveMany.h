// Many puzzle files written at once.
#pragma once

#include "platform/LineList.h"

#include <exception>
#include <string>
#include <thread>
#include <vector>

struct TPendingFile {
    std::string Path;
    TLineList Lines;
};

// Writes every file through the line list's atomic save, several at a time: each save waits
// for the disk to take its data, and a disk takes many at once. The first error is raised after
// every write has ended; the files saved before it stay.
void SaveMany(const std::vector<TPendingFile>& files);

// Writes batches of files in the background, one batch after the other, so that the next
// batch can be made meanwhile.
class TBackgroundSaver {
  public:
    TBackgroundSaver() = default;
    // Waits for the batch in hand; its error, if any, is lost.
    ~TBackgroundSaver();
    TBackgroundSaver(const TBackgroundSaver&) = delete;
    TBackgroundSaver& operator=(const TBackgroundSaver&) = delete;

    // Starts writing the files with SaveMany; a batch in hand must have been waited for.
    void Start(std::vector<TPendingFile> files);
    // Waits for the batch in hand and gives the number of its files, 0 when there is none;
    // raises the error SaveMany raised.
    int Wait();

  private:
    std::thread writer_;
    int count_ = 0;
    std::exception_ptr failure_;
};
