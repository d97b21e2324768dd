// Writing a file all or nothing: a new file beside it, flushed to the disk,
// renamed over the old one. A symbolic link is followed and its target
// rewritten; the new file keeps the old one's mode and owner.
#ifndef ZIFORA_TOOLS_SAFEWRITE_H
#define ZIFORA_TOOLS_SAFEWRITE_H

#include <string>

namespace Zifora {
namespace Tool {

// False with a message when the file could not be written; it is then as
// it was, and no new file is left behind.
bool write_file_safely(const std::string& path, const std::string& content, std::string& error);

}  // namespace Tool
}  // namespace Zifora

#endif
