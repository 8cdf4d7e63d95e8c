#pragma once
// Helpers the fuzz targets share: a scratch folder of the process and a quiet log.
#include <filesystem>
#include <string>

namespace fuzz {

// A folder of this process under the system temp folder, made on first use and removed at exit.
const std::filesystem::path& ScratchFolder();
// Forgets the log lines kept in memory (a fuzzer runs millions of inputs in one process).
void ForgetLog();

} // namespace fuzz
