// Work shared out over threads, as many as the system lets start.
#pragma once

#include <functional>

// Runs `work` on up to `wanted` threads at once, the calling thread among them, and waits for
// all of them. When the system refuses a thread (a limit on processes, no memory), the work
// goes on with those that started, down to the calling thread alone. Returns how many threads
// ran it. An exception that `work` raises on any thread is raised here once all have ended.
int RunOnThreads(int wanted, const std::function<void()>& work);
