/*
 * Answers script questions about the sound and exports the clips as WAV files. Each query reads
 * the state at the moment it is asked: the switches from the sound manager, track and volume from
 * the audio system, effects from its recorder. The export goes straight to the sound recipes and
 * starts no game.
 */
#include "app/SoundQueries.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "fx/SoundManager.h"
#include "fx/SoundRecipes.h"

void AddSoundQueries(ScriptRunner& runner) {
    runner.AddQuery("sound.", [](const std::string& what) -> std::optional<nlohmann::json> {
        const SoundManager* sm = SoundManager::instance();
        engine::AudioSystem& audio = engine::Audio::Current();
        // Without a sound manager both switches read false, the same as switched off.
        if (what == "music") return sm && sm->isSound;
        if (what == "fx") return sm && sm->isFx;
        if (what == "track") return audio.MusicPlaying() ? audio.MusicClip() : std::string();
        if (what == "volume") return audio.MusicVolume();
        // Without a recorder the list is empty, so lastFx gives "" and fxCount gives 0 rather than
        // an error.
        const engine::NullAudio* rec = engine::Audio::Recorder();
        const auto played = rec ? rec->EffectsPlayed() : std::vector<std::string>{};
        if (what == "lastFx") return played.empty() ? std::string() : played.back();
        if (what == "fxCount") return static_cast<int>(played.size());
        return std::nullopt;
    });
}

void AddSoundCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("sounds", "write every music track and sound effect as DIR/NAME.wav");
    // Shared with the callback, which reads the folder name after this function has returned.
    auto dir = std::make_shared<std::string>();
    cmd->add_option("DIR", *dir, "the folder (made when missing)")->required();
    cmd->callback([dir] {
        std::string error;
        if (!SoundRecipes::WriteWavs(*dir, error)) {
            std::fprintf(stderr, "brawlmore-sim sounds: %s\n", error.c_str());
            throw CLI::RuntimeError(1);
        }
        std::printf("brawlmore-sim: wrote %zu clips into %s\n", SoundRecipes::Names().size(), dir->c_str());
    });
}
