#pragma once
// What libraries print straight to the terminal means nothing to a player: the sound library's
// configuration errors on a machine without a sound card, the GL drivers' warnings, the display
// protocol the desktop does not run. Call before SDL starts its video and audio; variables the user
// set are kept, so a developer can still ask a library to speak.
namespace engine {

void QuietLibraryNoise();

} // namespace engine
