// The files Zifora keeps, read and written the safe way: only a regular file
// is read, so nothing in its place can block; a file is replaced only by a
// complete one on the disk. Symbolic links are followed, as VDR follows
// them. Plain C++ and POSIX: no VDR header.
#ifndef ZIFORA_SAFEFILE_H
#define ZIFORA_SAFEFILE_H

#include <cstddef>
#include <string>

namespace ZiforaPlugin {

enum class FileState {
  READ,        // a regular file read to its end
  MISSING,     // no such file (a dangling link as well): it may be made
  UNREADABLE,  // a file that may not or cannot be read (permission, I/O error)
  NOT_A_FILE,  // a directory, FIFO, device or socket of that name: never opened
  TOO_LARGE,   // more than the bytes asked for at most
};

// Reads path into content, at most max_bytes (never more than max_bytes + 1
// are read). error is the errno of an UNREADABLE file, EISDIR or EINVAL for
// NOT_A_FILE, 0 otherwise.
FileState read_file(const char* path, std::size_t max_bytes, std::string& content, int& error);

// The file path names: its symbolic links followed (relative ones from the
// link's directory); path itself when it is none, the target of a dangling
// link, path again for a loop.
std::string link_target(const char* path);

// True for an existing file that this process may not write, or that has no
// write permission for anyone (so root keeps a file of mode 0444 as well).
bool is_read_only(const char* path);

// Writes content as the file path names (a symbolic link's target: the link
// stays): a new file beside it of a name no other writer uses (the target's
// name + ".new-" + six letters or digits), written and flushed to the disk,
// renamed over it, the directory flushed. On failure the old file stays as it was,
// the new one is removed and error says what failed. A read-only file (see
// is_read_only) and one that is not a regular file are never replaced.
bool write_file(const char* path, const std::string& content, std::string& error);

// Whether name, in the target's directory, is a new file of write_file for
// the file named base (or the ".new" of earlier versions).
bool is_new_file_name(const std::string& name, const std::string& base);

// Removes the regular files write_file left beside the file path names (a
// writer killed before its rename); the number removed. Only for a caller
// that knows no other writer is at work, such as one holding its FileLock.
int remove_new_files(const char* path);

// Renames the file path names to that name + ".damaged" (or ".damaged-2",
// "-3" ... when taken); aside is the new name. False when that fails.
bool keep_aside(const char* path, std::string& aside, std::string& error);

}  // namespace ZiforaPlugin

#endif
