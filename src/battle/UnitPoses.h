#pragma once
// How unit bodies move in each state of the unit body model: the keyframed poses of
// assets/anim/UnitPoses.json, read here and handed to the engine, which only evaluates them.
#include <string>
#include <string_view>

#include "engine/anim/BodyPose.h"
#include "engine/assets/Result.h"

class UnitPoses {
public:
    static constexpr const char* kAsset = "anim/UnitPoses";

    // The set the file's text describes, or what is wrong with it, prefixed by `fileName`.
    static engine::Result<engine::PoseSet> Parse(std::string_view json, const std::string& fileName);
    // Reads the file and installs its poses. A missing or damaged file is logged as a warning naming it
    // and leaves every unit standing in the neutral pose; false then.
    static bool Install();
};
