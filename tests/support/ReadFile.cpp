/*
 * Copies the file through a binary stream, so line endings arrive as they were written.
 */
#include "support/ReadFile.h"

#include <fstream>
#include <sstream>

namespace test_support {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace test_support
