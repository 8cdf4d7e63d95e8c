#pragma once
// The sound's queries for brawlmore-sim scripts, and the command that writes every clip as a WAV file.
namespace CLI {
class App;
}
class ScriptRunner;

// `sound.music`, `sound.fx` (the switches), `sound.track` (the music clip playing, "" when none),
// `sound.volume`, `sound.lastFx` (the last effect played), `sound.fxCount` (effects played so far).
void AddSoundQueries(ScriptRunner& runner);
// `brawlmore-sim sounds DIR`: every music track and effect as DIR/NAME.wav.
void AddSoundCommand(CLI::App& app);
