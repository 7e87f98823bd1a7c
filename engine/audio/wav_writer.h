// Writes a clip as a 16-bit PCM WAV file, so that synthesised sounds can be listened to and
// inspected with ordinary tools.
#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace lk {

// Returns an empty string on success, otherwise what went wrong, naming the file.
std::string writeWav(const AudioClip& clip, const std::filesystem::path& file);

}  // namespace lk
