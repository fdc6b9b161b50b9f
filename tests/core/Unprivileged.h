// Running a test step as a user without root rights.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

// The user that file permission tests run as: this process's own user when it has no root
// rights, else "nobody", to which a child process drops as setpriv --reuid=nobody
// --regid=nogroup --clear-groups would. Root passes every permission check, so a test of what
// a folder or a file refuses means nothing when run as root.
struct TUnprivilegedUser {
    uid_t Uid = 0;
    gid_t Gid = 0;
    bool Dropping = false; // a child process has to drop to the user
};

// The user, or std::nullopt with the reason when there is none to drop to.
std::optional<TUnprivilegedUser> FindUnprivilegedUser(std::string& whyNot);

// Runs `action` as that user and returns what it returned. When the process must drop rights,
// `action` runs in a child process; its failure to drop is returned as "cannot drop: <reason>".
std::string RunAs(const TUnprivilegedUser& user, const std::function<std::string()>& action);
