// Dropping to the user nobody in a child process, or running in place without root rights.
#include "Unprivileged.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

std::optional<TUnprivilegedUser> FindUnprivilegedUser(std::string& whyNot) {
    if (::geteuid() != 0)
        return TUnprivilegedUser{::geteuid(), ::getegid(), false};
    const struct passwd* nobody = ::getpwnam("nobody");
    // A "nobody" with user id 0 would still have root's rights, so it counts as no user at all.
    if (nobody == nullptr || nobody->pw_uid == 0) {
        whyNot = "running as root and there is no user \"nobody\" to drop to";
        return std::nullopt;
    }
    return TUnprivilegedUser{nobody->pw_uid, nobody->pw_gid, true};
}

std::string RunAs(const TUnprivilegedUser& user, const std::function<std::string()>& action) {
    if (!user.Dropping)
        return action();
    // The child's memory is separate after the fork, so its result string comes back through this
    // pipe.
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::string("cannot drop: pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child < 0)
        return std::string("cannot drop: fork: ") + std::strerror(errno);
    if (child == 0) {
        ::close(pipe[0]);
        std::string result;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. The chain stops at the first failure, so errno still belongs to that call.
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.Gid) != 0 || ::setuid(user.Uid) != 0)
            result = std::string("cannot drop: ") + std::strerror(errno);
        else
            try {
                // An exception cannot cross into the parent process, so it travels as text.
                result = action();
            } catch (const std::exception& e) {
                result = std::string("unexpected error: ") + e.what();
            }
        std::size_t done = 0;
        while (done < result.size()) {
            // A write may take only part of the data, hence the loop.
            const ssize_t n = ::write(pipe[1], result.data() + done, result.size() - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        ::_exit(0); // nothing of the test process's own ending runs twice
    }
    ::close(pipe[1]);
    std::string result;
    char buffer[4096];
    ssize_t n;
    // Reading ends when no write end is open, which is why the parent closed its own first. It
    // must also come before waitpid: a child with more output than the pipe holds would block
    // forever.
    while ((n = ::read(pipe[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, std::size_t(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}
