#pragma once
// The whole of a file as bytes, for tests that read what the game wrote.
#include <filesystem>
#include <string>

namespace test_support {

/// The file's bytes; empty when it is missing or cannot be read.
[[nodiscard]] std::string ReadFile(const std::filesystem::path& path);

}  // namespace test_support
