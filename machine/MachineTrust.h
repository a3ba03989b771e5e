#pragma once
// Whether a machine directory is its user's alone. The machine's files are opened by their paths,
// so a folder of the machine that another user owns or may write would let that user plant a
// link there that the next write follows into a file of whoever runs the program. Such a machine
// is refused before anything of it is read or written, as a key file others can read is refused.

#include <filesystem>
#include <string>

namespace machine
{

// Empty when the machine at `root` may be used by this process's user; else why not, naming the
// path, its owner and its mode:
//
//   the machine folder /m belongs to another user (owner nobody, uid 65534, mode 0700)
//   the machine folder /m/run can be written by others (owner alice, uid 1000, mode 0777)
//   the machine folder /m holds a symbolic link, /m/registry.log (to /home/alice/notes)
//   cannot reach the machine folder /m: Permission denied on /srv/b (owner b, uid 1001, ...)
//   an empty path names no machine folder
//
// The root and every folder below it must belong to the user and be closed to writes by group
// and others; no entry below the root may be a symbolic link (the machine makes none). The root
// itself may be reached through a link, which is the user's own choice of path. A root that is
// not there is nothing to refuse: it is made for its owner only. The superuser is held to the
// same rule: a folder of another uid is another user's.
std::string RefusedMachineReason(const std::filesystem::path& root);

} // namespace machine
