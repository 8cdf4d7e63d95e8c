/*
 * Turns the pose file into a PoseSet and installs it for the body animation. Install reads the
 * text and passes it to Parse, which sends each named pose through a Reader that checks its keys
 * and follows "like" references by recursion. The first error ends the whole parse, so no
 * half-read set is installed; Install then logs the problem and installs null instead.
 */
#include "battle/UnitPoses.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"

using engine::Fail;
using engine::PoseClip;
using engine::PoseEase;
using engine::PoseKey;
using engine::PoseSet;
using nlohmann::json;

namespace {

std::optional<PoseEase> EaseNamed(const std::string& name) {
    if (name == "linear") return PoseEase::Linear;
    if (name == "smooth") return PoseEase::Smooth;
    if (name == "sineIn") return PoseEase::SineIn;
    if (name == "sineOut") return PoseEase::SineOut;
    return std::nullopt;
}

// Reads one channel's keys; an empty string when they are sound.
std::string ReadKeys(const json& keys, std::vector<PoseKey>& out) {
    if (!keys.is_array() || keys.empty()) return "wants a list of [time, value] keys";
    for (const json& k : keys) {
        // The types are checked before get, which throws on a value of the wrong kind.
        if (!k.is_array() || k.size() < 2 || k.size() > 3 || !k[0].is_number() || !k[1].is_number())
            return "has a key that is not [time, value] or [time, value, ease]";
        PoseKey key;
        key.time = k[0].get<float>();
        key.value = k[1].get<float>();
        // A JSON number too large for a float can arrive here as infinity.
        if (!std::isfinite(key.value)) return "has a value that is not a number";
        if (!(key.time >= 0.0f && key.time <= 1.0f)) return "has a key time outside 0..1";
        // Equal times are allowed: 0, 0.5, 0.5, 1 passes, while 0.5 followed by 0.4 does not.
        if (!out.empty() && key.time < out.back().time) return "has key times going backwards";
        // Without a third element the key keeps the default ease of PoseKey.
        if (k.size() == 3) {
            auto ease = k[2].is_string() ? EaseNamed(k[2].get<std::string>()) : std::nullopt;
            if (!ease) return "has an ease other than linear, smooth, sineIn or sineOut";
            key.ease = *ease;
        }
        out.push_back(key);
    }
    return {};
}

// Resolves poses by name and collects the finished ones in set. It holds references to the JSON
// and the file name, so both must outlive it.
struct Reader {
    const json& poses;
    const std::string& file;
    PoseSet set;
    std::set<std::string> reading; // "like" chains being followed, to refuse loops

    std::string Read(const std::string& name) {
        // A pose may already be done because an earlier one was "like" it. This must come before
        // the loop test, since finished names also stay in reading.
        if (set.clips.count(name)) return {};
        // If A is like B and B is like A, reading A inserts A, then B, and the second insert of A
        // fails, which ends the recursion.
        if (!reading.insert(name).second) return "pose \"" + name + "\" is \"like\" itself through others";
        const json& p = poses.at(name);
        if (!p.is_object()) return "pose \"" + name + "\" is not an object";
        PoseClip clip;
        for (auto& [key, value] : p.items()) {
            if (key == "comment") continue;
            if (key == "like") {
                if (!value.is_string() || !poses.contains(value.get<std::string>()))
                    return "pose \"" + name + "\" is \"like\" a pose the file does not hold";
                const std::string base = value.get<std::string>();
                if (std::string e = Read(base); !e.empty()) return e;
                // Channels read before "like" are saved and laid over the base, and those read
                // after it overwrite the base below. The pose's own channels therefore win
                // wherever the key comes, which matters as the library walks object keys in sorted
                // order, not file order.
                PoseClip own = clip;
                clip = set.clips.at(base);
                for (int c = 0; c < engine::kPoseChannelCount; ++c)
                    if (!own.channels[c].empty()) clip.channels[c] = own.channels[c];
                continue;
            }
            auto channel = engine::BodyPoses::ChannelNamed(key);
            if (!channel) return "pose \"" + name + "\" has an unknown channel \"" + key + "\"";
            std::vector<PoseKey> keys;
            if (std::string e = ReadKeys(value, keys); !e.empty())
                return "pose \"" + name + "\" channel \"" + key + "\" " + e;
            clip.channels[static_cast<int>(*channel)] = std::move(keys);
        }
        // Stored only once complete, so a name found in clips is a finished pose.
        set.clips[name] = std::move(clip);
        return {};
    }
};

} // namespace

engine::Result<PoseSet> UnitPoses::Parse(std::string_view text, const std::string& fileName) {
    // The flags turn exceptions off, so bad text gives a discarded value, and let the file contain
    // comments.
    json doc = json::parse(text, nullptr, false, true);
    if (doc.is_discarded()) return Fail(fileName + ": not valid JSON");
    if (!doc.is_object() || !doc.contains("poses") || !doc["poses"].is_object() || doc["poses"].empty())
        return Fail(fileName + ": wants a \"poses\" object naming at least one pose");
    Reader reader{doc["poses"], fileName, {}, {}};
    for (auto& [name, value] : doc["poses"].items()) {
        reader.reading.clear();
        if (std::string e = reader.Read(name); !e.empty()) return Fail(fileName + ": " + e);
    }
    // Checked after all poses are read, so the fallback may name any of them. The key is optional.
    if (doc.contains("fallback")) {
        if (!doc["fallback"].is_string() || !reader.set.clips.count(doc["fallback"].get<std::string>()))
            return Fail(fileName + ": \"fallback\" names no pose of the file");
        reader.set.fallback = doc["fallback"].get<std::string>();
    }
    // A member of a local is not moved implicitly on return, so without std::move the set would be
    // copied.
    return std::move(reader.set);
}

// True only when the poses of the file were installed; false means the neutral pose is in use.
bool UnitPoses::Install() {
    std::string problem;
    auto text = engine::Assets::ReadText(kAsset);
    if (!text) {
        problem = text.error();
    } else {
        auto path = engine::Assets::PathOf(kAsset);
        // The path serves only the error messages, so failing to find it does not stop the parse.
        auto set = Parse(text.value(), path ? path.value().string() : std::string(kAsset) + ".json");
        if (set) {
            engine::BodyPoses::Install(std::make_shared<const PoseSet>(std::move(set).value()));
            return true;
        }
        problem = set.error();
    }
    engine::Log::Warning(problem + "; units stand in the neutral pose");
    // Also replaces a set installed by an earlier call.
    engine::BodyPoses::Install(nullptr);
    return false;
}
