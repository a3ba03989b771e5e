#include "machine/MachineTrust.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace machine
{
namespace
{

std::string userName(uid_t uid)
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry
    {
    };
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {};
    return entry.pw_name;
}

// "owner nobody, uid 65534, mode 0700"
std::string standing(const struct stat& st)
{
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    const std::string name = userName(st.st_uid);
    return "owner " + (name.empty() ? std::string() : name + ", ") + "uid " +
           std::to_string(st.st_uid) + ", mode " + mode;
}

std::string folderReason(const std::string& shown, const struct stat& st)
{
    if (st.st_uid != ::geteuid())
        return "the machine folder " + shown + " belongs to another user (" + standing(st) + ")";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "the machine folder " + shown + " can be written by others (" + standing(st) + ")";
    return {};
}

std::string linkReason(const std::string& folder, int folderFd, const char* name)
{
    std::string why =
        "the machine folder " + folder + " holds a symbolic link, " + folder + "/" + name;
    char target[4096];
    const ssize_t n = ::readlinkat(folderFd, name, target, sizeof target);
    if (n > 0)
        why += " (to " + std::string(target, static_cast<std::size_t>(n)) + ")";
    return why;
}

// The root cannot be opened or looked at: the folder on the way that stops the search, when
// there is one, with its owner and mode.
std::string unreachableReason(const std::filesystem::path& root, int error)
{
    std::string why =
        "cannot reach the machine folder " + root.string() + ": " + std::strerror(error);
    if (error != EACCES)
        return why;
    std::filesystem::path at;
    for (const auto& part : root)
    {
        at /= part;
        struct stat st
        {
        };
        if (::stat(at.c_str(), &st) != 0)
            break;
        if (S_ISDIR(st.st_mode) && ::faccessat(AT_FDCWD, at.c_str(), X_OK, AT_EACCESS) != 0)
            return why + " on " + at.string() + " (" + standing(st) + ")";
    }
    return why;
}

// The folders being walked, closed whatever way the walk ends.
class OpenFolders
{
public:
    OpenFolders() = default;
    OpenFolders(const OpenFolders&) = delete;
    OpenFolders& operator=(const OpenFolders&) = delete;
    ~OpenFolders()
    {
        for (auto& folder : m_folders)
            ::closedir(folder.first);
    }

    // Takes the descriptor over; false (and it closed) when it cannot be read as a folder.
    bool push(int fd, std::string path)
    {
        DIR* dir = ::fdopendir(fd);
        if (dir == nullptr)
        {
            ::close(fd);
            return false;
        }
        m_folders.emplace_back(dir, std::move(path));
        return true;
    }
    void pop()
    {
        ::closedir(m_folders.back().first);
        m_folders.pop_back();
    }
    bool empty() const { return m_folders.empty(); }
    DIR* top() const { return m_folders.back().first; }
    const std::string& topPath() const { return m_folders.back().second; }

private:
    std::vector<std::pair<DIR*, std::string>> m_folders;
};

// One entry of a folder being walked: a folder to walk next is pushed. Entries that go while
// they are looked at (a writer's temporary renamed) are passed over.
std::string entryReason(OpenFolders& folders, const char* name)
{
    DIR* dir = folders.top();
    const int dirFd = ::dirfd(dir);
    const std::string path = folders.topPath() + "/" + name;
    int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        // Not a folder, or one that cannot be opened: judged by its entry alone.
        const int error = errno;
        struct stat st
        {
        };
        if (error == ENOENT || ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return {};
        if (S_ISLNK(st.st_mode))
            return linkReason(folders.topPath(), dirFd, name);
        return S_ISDIR(st.st_mode) ? folderReason(path, st) : std::string();
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
    {
        ::close(fd);
        return {};
    }
    if (std::string why = folderReason(path, st); !why.empty())
    {
        ::close(fd);
        return why;
    }
    folders.push(fd, path);
    return {};
}

} // namespace

std::string RefusedMachineReason(const std::filesystem::path& given)
{
    if (given.empty())
        return "an empty path names no machine folder";
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::absolute(given, ec).lexically_normal();
    if (ec)
        return "cannot reach the machine folder " + given.string() + ": " + ec.message();
    // The root's own link, if it is one, is followed: the path is the user's choice.
    std::string shown = root.string();
    while (shown.size() > 1 && shown.back() == '/')
        shown.pop_back();
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        const int error = errno;
        struct stat st
        {
        };
        if (::stat(root.c_str(), &st) != 0)
        {
            const int statError = errno;
            return statError == ENOENT || statError == ENOTDIR ? std::string()
                                                               : unreachableReason(root, statError);
        }
        // A file where the folder belongs is for the usability check to name; a folder of this
        // user that cannot be listed holds nothing this process could be led through.
        if (!S_ISDIR(st.st_mode))
            return {};
        if (std::string why = folderReason(shown, st); !why.empty())
            return why;
        return error == EACCES ? std::string() : unreachableReason(root, error);
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
    {
        const int error = errno;
        ::close(fd);
        return unreachableReason(root, error);
    }
    if (std::string why = folderReason(shown, st); !why.empty())
    {
        ::close(fd);
        return why;
    }
    OpenFolders folders;
    if (!folders.push(fd, shown))
        return {};
    while (!folders.empty())
    {
        const dirent* entry = ::readdir(folders.top());
        if (entry == nullptr)
        {
            folders.pop();
            continue;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // Plain files and sockets need no look of their own.
        if (entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        if (std::string why = entryReason(folders, entry->d_name); !why.empty())
            return why;
    }
    return {};
}

} // namespace machine
