// The hand-over from vtx to the drawing program.
#include "cli/Drawing.h"
#include "cli/Interrupt.h"
#include "cli/Output.h"
#include "platform/Errors.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include <pthread.h>
#include <unistd.h>

#ifndef VELTRIX_DRAWING_PROGRAM
#error "VELTRIX_DRAWING_PROGRAM must name the drawing program's path from vtx's folder"
#endif

namespace {

char** keptArguments = nullptr;

sigset_t Stops() {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    return stops;
}

// The drawing program, found from this program's own file (never from the environment or the
// working folder): the same relative place in a build tree as where it is installed.
std::filesystem::path DrawingProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::runtime_error("cannot find the drawing program: this program's own path is "
                                 "unknown (/proc/self/exe: " +
                                 error.message() + ")");
    return (self.parent_path() / VELTRIX_DRAWING_PROGRAM).lexically_normal();
}

} // namespace

void KeepCommandLine(int argc, char* argv[]) {
    if (argc > 0 && argv[argc] == nullptr)
        keptArguments = argv;
}

void HandOverToDrawing() {
    if (keptArguments == nullptr)
        throw std::logic_error("the command line was not kept for the drawing program");
    const std::string program = DrawingProgram().string();
    // Nothing is written yet; whatever is buffered goes out before the process changes.
    std::cout.flush();
    std::cerr.flush();
    // A stop that comes from here on stays pending across the change, and the drawing program
    // takes it as its own once it catches stops (CatchInterrupts).
    const sigset_t stops = Stops();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    if (Interrupted()) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        StopIfInterrupted("nothing drawn");
    }
    execv(program.c_str(), keptArguments);
    const int error = errno;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw std::runtime_error("cannot start the drawing program " + PathText(program) + ": " +
                             SystemReason(error));
}
