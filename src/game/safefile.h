// Reads and writes the files Zifora keeps the safe way: only a regular file
// is read, so nothing in its place can block, and a file is replaced only by
// a complete one on the disk. Symbolic links are followed, as VDR follows
// them. Plain C++ and POSIX: no VDR header.
#ifndef ZIFORA_SAFEFILE_H
#define ZIFORA_SAFEFILE_H

#include <cstddef>
#include <string>

namespace ZiforaPlugin {

/// What read_file() found.
enum class FileState {
  READ,        ///< A regular file, read to its end.
  MISSING,     ///< No such file (a dangling link counts as missing); it may be made.
  UNREADABLE,  ///< A file that may not or cannot be read (permission, I/O error).
  NOT_A_FILE,  ///< A directory, FIFO, device or socket of that name; it is never opened.
  TOO_LARGE,   ///< Longer than the most bytes asked for.
};

/// Reads path into content, at most max_bytes (never more than max_bytes + 1
/// bytes are read). error is set to the errno of an UNREADABLE file, to EISDIR
/// or EINVAL for NOT_A_FILE, and to 0 otherwise.
FileState read_file(const char* path, std::size_t max_bytes, std::string& content, int& error);

/// Returns the file that path names, with its symbolic links followed
/// (relative ones from the link's directory): path itself if it is not a link,
/// the target of a dangling link, and path again for a loop of links.
std::string link_target(const char* path);

/// Returns true for an existing file that this process may not write, or that
/// has no write permission for anyone (so that root also keeps a file of mode
/// 0444 as it is).
bool is_read_only(const char* path);

/// Writes content as the file that path names (for a symbolic link, its
/// target; the link stays). The content goes into a new file beside it, with a
/// name no other writer uses (the target's name + ".new-" + six letters or
/// digits), which is flushed to the disk and renamed over the file; then the
/// directory is flushed. On failure, the old file stays as it was, the new
/// file is removed, and error says what failed. A read-only file (see
/// is_read_only()) and anything that is not a regular file are never replaced.
bool write_file(const char* path, const std::string& content, std::string& error);

/// Returns true if name, in the target's directory, is a new file that
/// write_file() makes for the file named base, or is base + ".new".
bool is_new_file_name(const std::string& name, const std::string& base);

/// Removes the regular files that write_file() left beside the file that path
/// names (from a writer killed before its rename), and returns how many it
/// removed. Call it only if no other writer can be at work, for example while
/// holding the file's FileLock.
int remove_new_files(const char* path);

/// Renames the file that path names to that name + ".damaged" (or
/// ".damaged-2", "-3" ... if the name is taken) and sets aside to the new name.
/// Returns false, with error set, if the rename fails.
bool keep_aside(const char* path, std::string& aside, std::string& error);

}  // namespace ZiforaPlugin

#endif
