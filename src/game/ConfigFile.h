#pragma once
// One reading of a configuration file, shared by the game's loaders (ConfigAssets, UnitInformation::Of,
// ArenaConfig::Get, LevelSet::Load) and `brawlmore-sim validate` (LevelValidator), so both refuse the
// same files with the same words: every member of the struct present and of its type, then the struct's
// own check. A problem names the file and, where there is one, the member ("FILE: member 'NAME': ...").
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/assets/Result.h"

// Empty when the value is usable; otherwise what is wrong, naming the member.
template <class T> using ConfigCheck = std::function<std::string(const T&)>;

template <class T> std::string OwnConfigCheck(const T& value) {
    return value.Validate();
}

// The text of a configuration file named `fileName` in messages.
template <class T>
engine::Result<T> ParseConfig(std::string_view text, const std::string& fileName,
                              const ConfigCheck<T>& check) {
    auto value = engine::ParseJson<T>(text, fileName, engine::MissingMembers::Error);
    if (!value) return value;
    if (std::string bad = check(value.value()); !bad.empty()) return engine::Fail(fileName + ": " + bad);
    return value;
}

// A configuration file anywhere, named in messages as `fileName`.
template <class T>
engine::Result<T> ReadConfigFile(const std::filesystem::path& path, const std::string& fileName,
                                 const ConfigCheck<T>& check) {
    auto text = engine::Assets::ReadFile(path);
    if (!text) return engine::Fail(text.error());
    return ParseConfig<T>(text.value(), fileName, check);
}

// A configuration asset by name (e.g. "config/GameConfig"), named in messages by its path.
template <class T> engine::Result<T> LoadCheckedConfig(std::string_view asset, const ConfigCheck<T>& check) {
    auto path = engine::Assets::PathOf(asset);
    if (!path) return engine::Fail(path.error());
    return ReadConfigFile<T>(path.value(), path.value().string(), check);
}
