// The one writer and the whole-file reader: what they refuse, with the system's reason, what they
// keep, and the permission cases met as a user without root rights.
#include "platform/Files.h"
#include "TempFolder.h"
#include "Unprivileged.h"
#include "platform/Errors.h"
#include "platform/Temporary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What an operation made of a file: "done", or the error's text and the system's reason.
std::string Outcome(const std::function<void()>& operation) {
    try {
        operation();
        return "done";
    } catch (const PlatformError& e) {
        return std::string(e.what()) + " | " + e.Reason();
    }
}

std::string Save(const fs::path& path) {
    return Outcome([&] { ReplaceFile(path.string(), "new\r\n"); });
}

std::string Refused(const fs::path& path, const std::string& reason) {
    return "Cannot create file " + path.string() + " | " + reason;
}

void Write(const fs::path& path, const std::string& text, fs::perms mode = fs::perms(0644)) {
    WriteBytes(path, text);
    fs::permissions(path, mode);
}

// What stands at a path, without following a link.
std::string Kind(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return "nothing";
    if (S_ISLNK(info.st_mode))
        return "link to " + fs::read_symlink(path).string();
    if (S_ISDIR(info.st_mode))
        return "folder";
    if (S_ISFIFO(info.st_mode))
        return "fifo";
    if (S_ISSOCK(info.st_mode))
        return "socket";
    if (S_ISCHR(info.st_mode))
        return "device";
    return "file: " + ReadBytes(path);
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class FilesTest : public ::testing::Test {
  protected:
    FilesTest() {
        // Open to the user the permission cases drop to.
        fs::permissions(temp_.Path(), fs::perms(0755));
    }
    ~FilesTest() override {
        // Folders a test locked must be opened again before they can be removed.
        for (const auto& entry : fs::recursive_directory_iterator(temp_.Path()))
            if (entry.symlink_status().type() == fs::file_type::directory)
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }

    // A folder of its own for each case, so that a temporary left behind shows.
    fs::path Folder(const std::string& name) const {
        fs::path folder = temp_ / name;
        fs::create_directories(folder);
        return folder;
    }

  private:
    TTempFolder temp_;
};

} // namespace

// Each kind of thing that is not a regular file is refused with the system's reason and left
// as it was; nothing is left beside it.
TEST_F(FilesTest, WhatIsNotARegularFileIsRefusedAndLeftUntouched) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;
        std::string after;
    } cases[] = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "Not a regular file", "fifo"},
        {"socket", MakeSocket, "Not a regular file", "socket"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory", "folder"},
        {"link to a fifo",
         [](const fs::path& p) {
             ASSERT_EQ(::mkfifo((p.parent_path() / "pipe").c_str(), 0644), 0);
             fs::create_symlink("pipe", p);
         },
         "Not a regular file", "link to pipe"},
        {"link to a folder",
         [](const fs::path& p) {
             fs::create_directory(p.parent_path() / "sub");
             fs::create_symlink("sub", p);
         },
         "Is a directory", "link to sub"},
        {"dangling link", [](const fs::path& p) { fs::create_symlink("none.vtx", p); },
         "No such file or directory", "link to none.vtx"},
        {"link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "Too many levels of symbolic links", "link to t.vtx"},
    };
    for (const auto& c : cases) {
        const fs::path folder = Folder(c.name);
        const fs::path target = folder / "t.vtx";
        c.make(target);
        const std::vector<std::string> before = Names(folder);
        EXPECT_EQ(Save(target), Refused(target, c.reason)) << c.name;
        EXPECT_EQ(Kind(target), c.after) << c.name;
        EXPECT_EQ(Names(folder), before) << c.name;
    }
}

// Puzzles/full.vtx as a link to a device like /dev/full: refused, and the device stays one.
TEST_F(FilesTest, ALinkToADeviceIsRefused) {
    const fs::path folder = Folder("Puzzles");
    if (::mknod((folder / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make a device node here (" << std::strerror(errno)
                     << "); the fifo, socket and folder cases stand for it";
    fs::create_symlink("full", folder / "full.vtx");
    EXPECT_EQ(Save(folder / "full.vtx"), Refused(folder / "full.vtx", "Not a regular file"));
    EXPECT_EQ(Kind(folder / "full"), "device");
    EXPECT_EQ(Kind(folder / "full.vtx"), "link to full");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"full", "full.vtx"}));
}

TEST_F(FilesTest, RegularFilesAndLinkedFilesAreReplaced) {
    const fs::path folder = Folder("f");
    EXPECT_EQ(Save(folder / "new.vtx"), "done");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(folder / "new.vtx").permissions(), fs::perms(0666 & ~mask));

    Write(folder / "old.vtx", "old", fs::perms(0604));
    EXPECT_EQ(Save(folder / "old.vtx"), "done");
    EXPECT_EQ(Kind(folder / "old.vtx"), "file: new\r\n");
    EXPECT_EQ(fs::status(folder / "old.vtx").permissions(), fs::perms(0604));

    // The file a link leads to is replaced, in its own folder; the link stays.
    const fs::path other = Folder("other");
    Write(other / "real.vtx", "old");
    fs::create_symlink(other / "real.vtx", folder / "link.vtx");
    EXPECT_EQ(Save(folder / "link.vtx"), "done");
    EXPECT_EQ(Kind(folder / "link.vtx"), "link to " + (other / "real.vtx").string());
    EXPECT_EQ(Kind(other / "real.vtx"), "file: new\r\n");

    // The longest names a folder takes: the temporary name does not grow with them.
    for (const std::size_t length : {249, 255}) {
        const fs::path longest = folder / (std::string(length - 4, 'n') + ".vtx");
        EXPECT_EQ(Save(longest), "done") << length;
        EXPECT_EQ(Kind(longest), "file: new\r\n");
    }
    EXPECT_EQ(Names(folder).size(), 5u); // no temporary left behind
    EXPECT_EQ(Names(other), std::vector<std::string>{"real.vtx"});
}

// Root saving a user's file leaves it the user's, with its mode.
TEST_F(FilesTest, TheOwnerOfAFileIsKept) {
    std::string whyNot;
    const auto user = FindUnprivilegedUser(whyNot);
    if (!user || !user->Dropping)
        GTEST_SKIP() << "needs root rights to give a file to another user: "
                     << (user ? "running without them" : whyNot);
    const fs::path file = Folder("f") / "users.vtx";
    Write(file, "old", fs::perms(0640));
    ASSERT_EQ(::chown(file.c_str(), user->Uid, user->Gid), 0);
    EXPECT_EQ(Save(file), "done");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, user->Uid);
    EXPECT_EQ(info.st_gid, user->Gid);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(file), "new\r\n");
}

// What folders and files refuse, met as a user without root rights meets it: a writable file in
// a folder that takes no new file is rewritten in place; a file the user may not write is never
// replaced, whatever its folder allows.
TEST_F(FilesTest, PermissionsAsAUserWithoutRootRights) {
    std::string whyNot;
    const auto user = FindUnprivilegedUser(whyNot);
    if (!user)
        GTEST_SKIP() << "no user without root rights: " << whyNot;
    const fs::path locked = Folder("locked");
    const fs::path open = Folder("open");
    Write(locked / "mine.vtx", "old old old", fs::perms(0644));
    Write(locked / "readonly.vtx", "old", fs::perms(0444));
    Write(open / "readonly.vtx", "old", fs::perms(0444));
    Write(open / "secret.vtx", "old", fs::perms(0000));
    for (const fs::path& p : {locked, open, locked / "mine.vtx", locked / "readonly.vtx",
                              open / "readonly.vtx", open / "secret.vtx"})
        ASSERT_EQ(::chown(p.c_str(), user->Uid, user->Gid), 0);
    fs::permissions(locked, fs::perms(0555));

    const std::string outcomes = RunAs(*user, [&] {
        return Save(locked / "mine.vtx") + "\n" + Save(locked / "readonly.vtx") + "\n" +
               Save(locked / "new.vtx") + "\n" + Save(open / "readonly.vtx") + "\n" +
               Outcome([&] { ReadWholeFile((open / "secret.vtx").string()); });
    });
    EXPECT_EQ(outcomes, "done\n" + Refused(locked / "readonly.vtx", "Permission denied") + "\n" +
                            Refused(locked / "new.vtx", "Permission denied") + "\n" +
                            Refused(open / "readonly.vtx", "Permission denied") + "\n" +
                            "Cannot open file " + (open / "secret.vtx").string() +
                            " | Permission denied");
    EXPECT_EQ(ReadBytes(locked / "mine.vtx"), "new\r\n");
    EXPECT_EQ(ReadBytes(locked / "readonly.vtx"), "old");
    EXPECT_EQ(ReadBytes(open / "readonly.vtx"), "old");
    EXPECT_EQ(Names(locked), (std::vector<std::string>{"mine.vtx", "readonly.vtx"}));
    EXPECT_EQ(Names(open), (std::vector<std::string>{"readonly.vtx", "secret.vtx"}));
}

// A write that fails part way names the system's reason and leaves the old file whole.
TEST_F(FilesTest, AFailedWriteGivesTheReasonAndKeepsTheOldFile) {
    const fs::path file = Folder("f") / "keep.vtx";
    Write(file, "old");
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string outcome = Outcome([&] { ReplaceFile(file.string(), std::string(100, 'x')); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(outcome, Refused(file, "File too large"));
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"keep.vtx"});
}

TEST_F(FilesTest, TheReaderTakesRegularFilesUpTo16MiB) {
    const fs::path folder = Folder("f");
    const auto refused = [](const fs::path& p, const std::string& reason) {
        return "Cannot open file " + p.string() + " | " + reason;
    };
    const auto read = [](const fs::path& p) { return Outcome([&] { ReadWholeFile(p.string()); }); };
    EXPECT_EQ(read(folder / "none.vtx"), refused(folder / "none.vtx", "No such file or directory"));
    EXPECT_EQ(read(folder), refused(folder, "Is a directory"));
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    EXPECT_EQ(read(folder / "pipe"), refused(folder / "pipe", "Not a regular file"));
    fs::create_symlink("loop", folder / "loop");
    EXPECT_EQ(read(folder / "loop"), refused(folder / "loop", "Too many levels of symbolic links"));

    Write(folder / "big", "");
    fs::resize_file(folder / "big", LargestReadFile);
    EXPECT_EQ(ReadWholeFile((folder / "big").string()).size(), LargestReadFile);
    fs::resize_file(folder / "big", LargestReadFile + 1);
    EXPECT_EQ(read(folder / "big"), refused(folder / "big", "larger than 16 MiB"));
}

// A path with a line end or a NUL-free control byte is named escaped, so a message keeps its
// lines.
TEST(FileErrors, NameThePathEscapedAndWhole) {
    const std::string path = "/no/such\nfolder/" + std::string(300, 'p') + ".vtx";
    try {
        ReplaceFile(path, "x");
        ADD_FAILURE();
    } catch (const FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file /no/such\\nfolder/" + std::string(300, 'p') + ".vtx");
        EXPECT_EQ(e.Reason(), "No such file or directory");
    }
}

namespace {

// A write limit (ulimit -f) for the process while it lives; writes beyond it fail with "File
// too large" rather than end the process.
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    struct rlimit old_ {};
    void (*signal_)(int);
};

// A small file system of its own (tmpfs) at the folder, unmounted when the object goes; not
// Mounted() where the system refuses to mount one.
class TSmallDisk {
  public:
    TSmallDisk(const fs::path& folder, const std::string& options) : folder_(folder) {
        fs::create_directories(folder);
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_)
            why_ = std::strerror(errno);
    }
    ~TSmallDisk() {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& WhyNot() const { return why_; }

  private:
    fs::path folder_;
    bool mounted_ = false;
    std::string why_;
};

// Watches a file for changes to its bytes (writes, cuts to length) from now on.
class TWriteWatch {
  public:
    explicit TWriteWatch(const fs::path& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, path.c_str(), IN_MODIFY);
    }
    ~TWriteWatch() { ::close(fd_); }
    TWriteWatch(const TWriteWatch&) = delete;
    TWriteWatch& operator=(const TWriteWatch&) = delete;

    // Whether anything changed the file's bytes since the watch began.
    bool Written() const {
        alignas(inotify_event) char events[4096];
        return ::read(fd_, events, sizeof events) > 0;
    }

  private:
    int fd_;
};

ino_t Inode(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_ino;
}

} // namespace

// New files of a batch: written whole under their name, or refused when anything stands there,
// a link of any kind included, which is never followed.
TEST_F(FilesTest, ANewFileIsCreatedNewAndNothingIsFollowed) {
    const fs::path folder = Folder("f");
    const auto create = [](const fs::path& p) {
        return Outcome([&] { CreateNewFile(p.string(), "new\r\n"); });
    };
    EXPECT_EQ(create(folder / "new.vtx"), "done");
    EXPECT_EQ(Kind(folder / "new.vtx"), "file: new\r\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(folder / "new.vtx").permissions(), fs::perms(0666 & ~mask));

    Write(folder / "hand.vtx", "edited by hand");
    Write(folder / "elsewhere", "secret");
    fs::create_symlink("elsewhere", folder / "link.vtx");
    fs::create_symlink("missing", folder / "dangling.vtx");
    fs::create_directory(folder / "sub.vtx");
    for (const char* name : {"hand.vtx", "link.vtx", "dangling.vtx", "sub.vtx"})
        EXPECT_EQ(create(folder / name), Refused(folder / name, "File exists")) << name;
    EXPECT_EQ(Kind(folder / "hand.vtx"), "file: edited by hand");
    EXPECT_EQ(Kind(folder / "elsewhere"), "file: secret");
    EXPECT_EQ(Kind(folder / "dangling.vtx"), "link to missing");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"dangling.vtx", "elsewhere", "hand.vtx",
                                                       "link.vtx", "new.vtx", "sub.vtx"}));
    EXPECT_EQ(create(folder / "none" / "a.vtx"),
              Refused(folder / "none" / "a.vtx", "No such file or directory"));
}

// A group written together: each file is done or refused on its own, as CreateNewFile (new
// files) or ReplaceFile (replacing) would have it, and no temporary is left behind.
TEST_F(FilesTest, AGroupIsWrittenFileByFileRules) {
    const fs::path folder = Folder("g");
    Write(folder / "hand.vtx", "edited by hand", fs::perms(0640));
    Write(folder / "elsewhere", "secret");
    fs::create_symlink("elsewhere", folder / "link.vtx");
    fs::create_symlink("missing", folder / "dangling.vtx");
    fs::create_directory(folder / "sub.vtx");
    const std::vector<std::string> names = {"a.vtx",        "hand.vtx", "link.vtx",
                                            "dangling.vtx", "sub.vtx",  "none/b.vtx"};
    const auto write = [&](bool replace) {
        std::vector<TGroupFile> group;
        for (const std::string& name : names)
            group.push_back({(folder / name).string(), name + " new"});
        const std::vector<std::exception_ptr> errors = WriteFileGroup(group, replace);
        std::vector<std::string> outcomes;
        for (const std::exception_ptr& error : errors)
            outcomes.push_back(Outcome([&] {
                if (error)
                    std::rethrow_exception(error);
            }));
        return outcomes;
    };
    const std::string missing = Refused(folder / "none/b.vtx", "No such file or directory");

    EXPECT_EQ(write(false),
              (std::vector<std::string>{"done", Refused(folder / "hand.vtx", "File exists"),
                                        Refused(folder / "link.vtx", "File exists"),
                                        Refused(folder / "dangling.vtx", "File exists"),
                                        Refused(folder / "sub.vtx", "File exists"), missing}));
    EXPECT_EQ(Kind(folder / "a.vtx"), "file: a.vtx new");
    EXPECT_EQ(Kind(folder / "hand.vtx"), "file: edited by hand");
    EXPECT_EQ(Kind(folder / "elsewhere"), "file: secret");

    EXPECT_EQ(write(true), (std::vector<std::string>{
                               "done", "done", "done",
                               Refused(folder / "dangling.vtx", "No such file or directory"),
                               Refused(folder / "sub.vtx", "Is a directory"), missing}));
    EXPECT_EQ(Kind(folder / "hand.vtx"), "file: hand.vtx new");
    EXPECT_EQ(fs::status(folder / "hand.vtx").permissions(), fs::perms(0640));
    EXPECT_EQ(Kind(folder / "link.vtx"), "link to elsewhere");
    EXPECT_EQ(Kind(folder / "elsewhere"), "file: link.vtx new");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"a.vtx", "dangling.vtx", "elsewhere",
                                                       "hand.vtx", "link.vtx", "sub.vtx"}));
}

// In a sticky folder that everyone may write (/tmp), a link another user planted is not
// followed, even by root; links of the process's user or the folder's owner are.
TEST_F(FilesTest, ALinkOfAnotherUserInAStickyFolderIsNotFollowed) {
    std::string whyNot;
    const auto user = FindUnprivilegedUser(whyNot);
    if (!user || !user->Dropping)
        GTEST_SKIP() << "needs root rights to give a link to another user: "
                     << (user ? "running without them" : whyNot);
    const fs::path shared = Folder("shared");
    fs::permissions(shared, fs::perms(01777));
    const fs::path privy = Folder("private");
    Write(privy / "root-only", "root's", fs::perms(0600));
    fs::create_symlink(privy / "root-only", shared / "planted.vtx");
    ASSERT_EQ(::lchown((shared / "planted.vtx").c_str(), user->Uid, user->Gid), 0);
    fs::create_symlink(privy / "root-only", shared / "own.vtx");

    EXPECT_EQ(Save(shared / "planted.vtx"),
              Refused(shared / "planted.vtx",
                      "a link of another user in a shared sticky folder, which is not followed"));
    EXPECT_EQ(Kind(privy / "root-only"), "file: root's");
    EXPECT_EQ(Save(shared / "own.vtx"), "done");
    EXPECT_EQ(Kind(privy / "root-only"), "file: new\r\n");

    // A planted link that stands for a folder on the way is not followed either: not to write,
    // create or rewrite a file in it, nor to make or enter a folder through it, however the
    // path reaches it.
    fs::create_symlink(privy, shared / "plant");
    ASSERT_EQ(::lchown((shared / "plant").c_str(), user->Uid, user->Gid), 0);
    const fs::path mine = Folder("mine");
    fs::create_symlink(shared / "plant", mine / "to-plant");
    const std::string foreign =
        "a link of another user in a shared sticky folder, which is not followed";
    for (const fs::path& through : {shared / "plant", shared / "plant/", shared / "." / "plant",
                                    mine / "to-plant", shared / "plant/sub"}) {
        SCOPED_TRACE(through);
        const fs::path file = through / "made.vtx";
        EXPECT_EQ(Save(file), Refused(file, foreign));
        EXPECT_EQ(Outcome([&] { CreateNewFile(file.string(), "x"); }), Refused(file, foreign));
        EXPECT_EQ(Outcome([&] {
                      for (bool replace : {false, true})
                          if (const auto error = WriteFileGroup({{file.string(), "x"}}, replace)[0])
                              std::rethrow_exception(error);
                  }),
                  Refused(file, foreign));
        EXPECT_EQ(Outcome([&] { CreateFolder(through.string()); }), Refused(through, foreign));
    }
    EXPECT_EQ(Outcome([&] { RewriteFileInPlace((shared / "plant/root-only").string(), "x"); }),
              Refused(shared / "plant/root-only", foreign));
    EXPECT_EQ(Names(privy), std::vector<std::string>{"root-only"});
    EXPECT_EQ(Kind(privy / "root-only"), "file: new\r\n");

    // The same link in a folder that is not sticky is the folder owner's to allow: followed.
    const fs::path plain = Folder("plain");
    fs::permissions(plain, fs::perms(0777));
    fs::create_symlink(privy / "root-only", plain / "planted.vtx");
    ASSERT_EQ(::lchown((plain / "planted.vtx").c_str(), user->Uid, user->Gid), 0);
    EXPECT_EQ(Save(plain / "planted.vtx"), "done");
}

// The rewrite in place for a folder that takes no new file: the new bytes, the same file, or
// the old bytes whole after a failure, whether it comes before the first byte changed (the
// reservation meets a write limit or a full disk) or after it (a write limit below the old
// size stops the overwrite half way).
TEST_F(FilesTest, TheRewriteInPlaceKeepsTheOldBytesOnEveryFailure) {
    const fs::path file = Folder("f") / "p.vtx";
    const auto rewrite = [&file](const std::string& bytes) {
        return Outcome([&] { RewriteFileInPlace(file.string(), bytes); });
    };
    Write(file, "old content");
    const ino_t inode = Inode(file);
    for (const std::string& bytes : {std::string(5000, 'g'), std::string("short"), std::string()}) {
        EXPECT_EQ(rewrite(bytes), "done");
        EXPECT_EQ(ReadBytes(file), bytes);
        EXPECT_EQ(Inode(file), inode);
    }
    fs::create_symlink("p.vtx", file.parent_path() / "link.vtx");
    EXPECT_EQ(Outcome([&] { RewriteFileInPlace((file.parent_path() / "link.vtx").string(), "x"); }),
              Refused(file.parent_path() / "link.vtx", "Too many levels of symbolic links"));

    const std::string old(100, 'o');
    Write(file, old);
    {
        const TFileSizeLimit limit(50);
        // Reserving fails before a byte is written.
        const TWriteWatch reserving(file);
        EXPECT_EQ(rewrite(std::string(200, 'n')), Refused(file, "File too large"));
        EXPECT_FALSE(reserving.Written());
        // The space is there, the overwrite stops at byte 50: the old bytes are put back.
        EXPECT_EQ(rewrite(std::string(80, 'n')), Refused(file, "File too large"));
    }
    EXPECT_EQ(ReadBytes(file), old);

    const fs::path disk = Folder("disk");
    const TSmallDisk small(disk, "size=64k");
    if (!small.Mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << small.WhyNot()
                     << "); the write limit stands for a full disk";
    Write(disk / "p.vtx", old);
    const TWriteWatch reserving(disk / "p.vtx");
    EXPECT_EQ(
        Outcome([&] { RewriteFileInPlace((disk / "p.vtx").string(), std::string(1 << 20, 'n')); }),
        Refused(disk / "p.vtx", "No space left on device"));
    EXPECT_EQ(ReadBytes(disk / "p.vtx"), old);
    EXPECT_FALSE(reserving.Written());
}

// The one writer takes that way as a user for whom the folder is locked, and a write limit
// leaves the file whole.
TEST_F(FilesTest, ReplacingInALockedFolderKeepsTheFileWholeAtAWriteLimit) {
    std::string whyNot;
    const auto user = FindUnprivilegedUser(whyNot);
    if (!user)
        GTEST_SKIP() << "no user without root rights: " << whyNot;
    const fs::path locked = Folder("locked");
    const std::string old(156, 'o');
    Write(locked / "mine.vtx", old);
    for (const fs::path& p : {locked, locked / "mine.vtx"})
        ASSERT_EQ(::chown(p.c_str(), user->Uid, user->Gid), 0);
    fs::permissions(locked, fs::perms(0555));
    const std::string outcome = RunAs(*user, [&] {
        const TFileSizeLimit limit(100);
        return Save(locked / "mine.vtx") + "\n" +
               Outcome([&] { ReplaceFile((locked / "mine.vtx").string(), std::string(300, 'n')); });
    });
    EXPECT_EQ(outcome, "done\n" + Refused(locked / "mine.vtx", "File too large"));
    EXPECT_EQ(ReadBytes(locked / "mine.vtx"), "new\r\n");
}

// What a killed run left is a temporary whose name holds its own inode number and that no
// writer locks; the next write into the folder removes it at once, and nothing else: not a
// file of the user's however it is named, not a temporary that a living writer holds.
TEST_F(FilesTest, OnlyTemporariesThatAKilledRunLeftAreRemoved) {
    const fs::path folder = Folder("f");
    const auto make = [&folder](const std::string& name) {
        Write(folder / name, "left", fs::perms(0600));
        const struct timespec then[2] = {{std::time(nullptr) - 48 * 3600, 0},
                                         {std::time(nullptr) - 48 * 3600, 0}};
        ::utimensat(AT_FDCWD, (folder / name).c_str(), then, AT_SYMLINK_NOFOLLOW);
    };
    // As a killed writer leaves them: named after their own inode.
    const auto inode = [&folder](const std::string& name) {
        struct stat info {};
        ::lstat((folder / name).c_str(), &info);
        return info.st_ino;
    };
    const auto abandoned = [&](int take) {
        make("left");
        const std::string own = TemporaryName(inode("left"), take);
        fs::rename(folder / "left", folder / own);
        return own;
    };
    const std::string first = abandoned(0);
    const std::string second = abandoned(3);
    // One that a writer holds.
    const std::string held = abandoned(0);
    const int lock = ::open((folder / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    // The user's own: the old pattern, the pattern with another inode, a link.
    make(".vtx-config");
    make(".vtx-a1B2c3");
    make(TemporaryName(1, 0));
    make(".vtx-partial-new-Ab12Cd");
    const std::string link = TemporaryName(inode(".vtx-config"), 0);
    fs::create_symlink(".vtx-config", folder / link);

    EXPECT_EQ(Save(folder / "p.vtx"), "done");
    const std::vector<std::string> names = Names(folder);
    EXPECT_EQ(std::count(names.begin(), names.end(), first), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), second), 0);
    for (const std::string& kept :
         {held, std::string(".vtx-config"), std::string(".vtx-a1B2c3"), TemporaryName(1, 0),
          std::string(".vtx-partial-new-Ab12Cd"), link, std::string("p.vtx")})
        EXPECT_EQ(std::count(names.begin(), names.end(), kept), 1) << kept;
    EXPECT_EQ(ReadBytes(folder / ".vtx-config"), "left");
    ::close(lock);
    EXPECT_EQ(RemoveAbandonedTemporaries(folder.string()), 1); // the writer let go of it

    std::string whyNot;
    const auto user = FindUnprivilegedUser(whyNot);
    if (!user || !user->Dropping)
        return;
    const fs::path shared = Folder("shared");
    Write(shared / "left", "another user's", fs::perms(0600));
    struct stat info {};
    ::stat((shared / "left").c_str(), &info);
    fs::rename(shared / "left", shared / TemporaryName(info.st_ino, 0));
    ASSERT_EQ(::chown((shared / TemporaryName(info.st_ino, 0)).c_str(), user->Uid, user->Gid), 0);
    EXPECT_EQ(RemoveAbandonedTemporaries(shared.string()), 0);
    EXPECT_EQ(Names(shared), std::vector<std::string>{TemporaryName(info.st_ino, 0)});
}

// A run killed while it writes a group leaves every file whole or absent and no temporary
// behind: the files appear under their names only once they are whole.
TEST_F(FilesTest, AKilledGroupLeavesNoTemporary) {
    const fs::path folder = Folder("g");
    std::vector<TGroupFile> group;
    for (int i = 0; i < 64; ++i)
        group.push_back({(folder / ("p" + std::to_string(i) + ".vtx")).string(),
                         std::string(std::size_t(1) << 20, char('a' + i % 26))});
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        WriteFileGroup(group, false);
        ::_exit(0);
    }
    // Killed as soon as anything shows in the folder.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    while (fs::is_empty(folder)) {
        char event[4096];
        if (::read(watch, event, sizeof event) < 0 && errno != EINTR)
            break;
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(watch);
    for (const std::string& name : Names(folder)) {
        ASSERT_NE(name.front(), '.') << "a temporary was left: " << name;
        EXPECT_EQ(fs::file_size(folder / name), std::size_t(1) << 20) << name;
    }
}
