#pragma once
// Helpers the fuzz targets share: a scratch folder of the process, the game's start-up and a quiet log.
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"

namespace fuzz {

// A folder of this process under the system temp folder, made on first use and removed at exit.
const std::filesystem::path& ScratchFolder();
// The folder `name` in the scratch folder, emptied for the next input.
std::filesystem::path EmptyScratch(const std::string& name);
// The game scene on the save `storePath`, its scenes registered (Engine::ClearSceneRegistry after).
engine::EngineConfig GameOn(const std::filesystem::path& storePath);
// Forgets the log lines kept in memory (a fuzzer runs millions of inputs in one process).
void ForgetLog();

} // namespace fuzz
