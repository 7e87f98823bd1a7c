// The sounding back end on SDL's mixer: one mixer channel per voice; clips in the device's
// 16-bit stereo format (the music) are played from their own samples, others converted once,
// and either is shared by every voice that plays them. The channels are summed in our own
// float bus rather than by the mixer, which would clip the sum, and a limiter keeps the total
// under full scale.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mix_bus.h"
#include "engine/core/log.h"

namespace lk {
namespace {

constexpr int kFirstChannelCount = 32;
constexpr int kMaxChannels = 256;
constexpr int kFrameBytes = 4;  // 16-bit stereo, which the device is opened with.
constexpr int kBufferFrames = 1024;
// The bus holds a few device buffers, in case the driver ever asks for more than requested.
constexpr std::size_t kBusFrames = 4 * kBufferFrames;

// The mixer is one per process; a second device would share and then close it.
bool gDeviceOpen = false;

// What the audio thread keeps of one channel. `played` counts the bytes the mixer has taken
// since its voice started, which is the voice's exact position; `gain` is the voice's level.
// Both are written on one thread and read on the other, hence the atomics.
struct ChannelTap {
    std::atomic<std::uint64_t> played{0};
    std::atomic<float> gain{0.0f};
    // Where in the current device buffer the channel's next samples go; audio thread only.
    std::size_t offset = 0;
};

// The mix as the audio thread sees it: the bus and every channel's tap.
struct MixState {
    MixBus bus{AudioClip::kSampleRate, 2, kBusFrames};
    std::unique_ptr<ChannelTap[]> taps{new ChannelTap[kMaxChannels]};
};

// A channel effect that takes the channel's samples into the float bus and leaves silence for
// the mixer to add, so that the sum is made, and limited, in one place. The mixer may hand
// over a channel's part of a buffer in pieces (a looping clip wraps round), in order.
void SDLCALL mixIntoBus(int channel, void* stream, int len, void* udata) {
    auto& mix = *static_cast<MixState*>(udata);
    ChannelTap& tap = mix.taps[channel];
    tap.played.fetch_add(std::uint64_t(len), std::memory_order_relaxed);
    std::size_t count = std::size_t(len) / sizeof(std::int16_t);
    mix.bus.add(tap.offset, static_cast<const std::int16_t*>(stream), count,
                tap.gain.load(std::memory_order_relaxed));
    tap.offset += count;
    std::memset(stream, 0, std::size_t(len));
}

// After every channel: the bus, limited, becomes the device's buffer.
void SDLCALL finishMix(void* udata, Uint8* stream, int len) {
    auto& mix = *static_cast<MixState*>(udata);
    mix.bus.finish(reinterpret_cast<std::int16_t*>(stream),
                   std::size_t(len) / sizeof(std::int16_t));
    for (int ch = 0; ch < kMaxChannels; ++ch) mix.taps[ch].offset = 0;
}

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() : mix_(std::make_unique<MixState>()) {
        channelCount_ = Mix_AllocateChannels(kFirstChannelCount);
        owners_.assign(std::size_t(kMaxChannels), 0);
        Mix_SetPostMix(finishMix, mix_.get());
    }

    ~SdlAudioDevice() override {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        for (auto& [clip, converted] : chunks_) Mix_FreeChunk(converted.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDeviceOpen = false;
    }

    VoiceId play(ClipPtr clip, float volume, bool loop, bool ignoresListener) override {
        if (!clip) return 0;
        Mix_Chunk* chunk = chunkFor(clip);
        int channel = freeChannel();
        if (!chunk || channel < 0) {
            log::error("audio: no free voice to play \"" + clip->name() + "\"");
            return 0;
        }
        Voice v{std::move(clip), channel, std::clamp(volume, 0.0f, 1.0f), loop, ignoresListener,
                ignoresListener, false};
        bool startHeld = held(v);
        ChannelTap& tap = mix_->taps[channel];
        tap.played.store(0);
        // Effects on a free channel stay registered for its next chunk; the tap must be in
        // place before the mixer takes the first bytes.
        Mix_UnregisterAllEffects(channel);
        Mix_RegisterEffect(channel, mixIntoBus, nullptr, mix_.get());
        // A voice that starts held must not sound for even one buffer before it is paused.
        setGain(channel, startHeld ? 0.0f : level(v));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            log::error("audio: cannot play \"" + v.clip->name() + "\": " + Mix_GetError());
            return 0;
        }
        if (startHeld) {
            Mix_Pause(channel);
            setGain(channel, level(v));
        }
        VoiceId id = nextId_++;
        owners_[std::size_t(channel)] = id;
        voices_.emplace(id, std::move(v));
        return id;
    }

    void stop(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        Mix_HaltChannel(it->second.channel);
        owners_[std::size_t(it->second.channel)] = 0;
        voices_.erase(it);
    }

    void pause(VoiceId voice) override { setPaused(voice, true); }
    void resume(VoiceId voice) override { setPaused(voice, false); }

    VoiceState state(VoiceId voice) const override {
        const Voice* v = live(voice);
        if (!v) return VoiceState::Stopped;
        return held(*v) ? VoiceState::Paused : VoiceState::Playing;
    }

    double playingTime(VoiceId voice) const override {
        const Voice* v = live(voice);
        if (!v) return 0.0;
        std::uint64_t frames =
            mix_->taps[v->channel].played.load(std::memory_order_relaxed) / kFrameBytes;
        std::uint64_t length = std::max<std::uint64_t>(1, v->clip->frameCount());
        frames = v->loop ? frames % length : std::min(frames, length);
        return double(frames) / AudioClip::kSampleRate;
    }

    void setVolume(VoiceId voice, float volume) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
        setGain(it->second.channel, level(it->second));
    }

    void setIgnoresListener(VoiceId voice, bool ignoresVolume, bool ignoresPause) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        it->second.ignoresVolume = ignoresVolume;
        it->second.ignoresPause = ignoresPause;
        setGain(it->second.channel, level(it->second));
        applyPause(it->second);
    }

    float effectiveVolume(VoiceId voice) const override {
        const Voice* v = live(voice);
        if (!v) return 0.0f;
        return v->ignoresVolume ? v->volume : v->volume * listenerVolume_;
    }

    void setListenerVolume(float volume) override {
        listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
        for (auto& [id, v] : voices_)
            if (!v.ignoresVolume) setGain(v.channel, level(v));
    }
    float listenerVolume() const override { return listenerVolume_; }

    void setListenerPaused(bool paused) override {
        listenerPaused_ = paused;
        for (auto& [id, v] : voices_) applyPause(v);
    }
    bool listenerPaused() const override { return listenerPaused_; }

    void update(double) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (Mix_Playing(it->second.channel)) {
                ++it;
                continue;
            }
            owners_[std::size_t(it->second.channel)] = 0;
            it = voices_.erase(it);
        }
        releaseUnusedChunks();
    }

    std::size_t voiceCount() const override {
        std::size_t n = 0;
        for (const auto& [id, v] : voices_) n += Mix_Playing(v.channel) ? 1 : 0;
        return n;
    }
    const char* backendName() const override { return "sdl"; }
    void setSuspended(bool suspended) override {
        if (suspended == suspended_) return;
        suspended_ = suspended;
        if (suspended) {
            // Remember the channels that were paused on their own, so that waking up resumes
            // only the others.
            pausedBeforeSuspend_.assign(static_cast<std::size_t>(channelCount_), false);
            for (int ch = 0; ch < channelCount_; ++ch) {
                pausedBeforeSuspend_[static_cast<std::size_t>(ch)] = Mix_Paused(ch) != 0;
            }
            Mix_Pause(-1);
        } else {
            for (int ch = 0; ch < channelCount_; ++ch) {
                auto index = static_cast<std::size_t>(ch);
                if (index >= pausedBeforeSuspend_.size() || !pausedBeforeSuspend_[index]) {
                    Mix_Resume(ch);
                }
            }
        }
    }

private:
    bool suspended_ = false;
    std::vector<bool> pausedBeforeSuspend_;
    struct Voice {
        ClipPtr clip;
        int channel = -1;
        float volume = 1.0f;
        bool loop = false;
        bool ignoresVolume = false;
        bool ignoresPause = false;
        bool paused = false;
    };

    // One clip as the mixer plays it: the chunk points into the clip's own samples when they
    // are in the device's format (the mixer only reads them), else into `pcm`.
    struct Converted {
        ClipPtr clip;
        std::vector<Sint16> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    bool held(const Voice& v) const { return v.paused || (listenerPaused_ && !v.ignoresPause); }

    float level(const Voice& v) const {
        return v.ignoresVolume ? v.volume : v.volume * listenerVolume_;
    }

    void setGain(int channel, float gain) {
        mix_->taps[channel].gain.store(gain, std::memory_order_relaxed);
    }

    // A voice that is still sounding; a finished one awaits update() and reads as stopped.
    const Voice* live(VoiceId voice) const {
        auto it = voices_.find(voice);
        if (it == voices_.end() || !Mix_Playing(it->second.channel)) return nullptr;
        return &it->second;
    }

    void applyPause(const Voice& v) {
        if (held(v)) Mix_Pause(v.channel);
        else Mix_Resume(v.channel);
    }

    void setPaused(VoiceId voice, bool paused) {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        it->second.paused = paused;
        applyPause(it->second);
    }

    // A channel with no live voice, reclaiming finished voices and adding channels as needed.
    int freeChannel() {
        for (int ch = 0; ch < channelCount_; ++ch) {
            VoiceId owner = owners_[std::size_t(ch)];
            if (owner != 0 && Mix_Playing(ch)) continue;
            if (owner != 0) voices_.erase(owner);
            owners_[std::size_t(ch)] = 0;
            if (!Mix_Playing(ch)) return ch;
        }
        if (channelCount_ >= kMaxChannels) return -1;
        int first = channelCount_;
        channelCount_ = Mix_AllocateChannels(std::min(kMaxChannels, channelCount_ * 2));
        return channelCount_ > first ? first : -1;
    }

    // Any clip as 16-bit stereo: mono plays on both sides.
    static void convertInto(const AudioClip& clip, std::vector<Sint16>& pcm) {
        for (std::size_t f = 0; f < clip.frameCount(); ++f) {
            for (int side = 0; side < 2; ++side) {
                float s = clip.sample(f, clip.channels() == 2 ? side : 0);
                pcm[f * 2 + std::size_t(side)] =
                    Sint16(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            }
        }
    }

    Mix_Chunk* chunkFor(const ClipPtr& clip) {
        if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
        Converted c{clip, {}, nullptr};
        if (clip->format() == SampleFormat::Int16 && clip->channels() == 2 &&
            clip->frameCount() > 0 && clip->hasSamples()) {
            const std::vector<std::int16_t>& own = clip->int16Samples();
            c.chunk =
                Mix_QuickLoad_RAW(const_cast<Uint8*>(reinterpret_cast<const Uint8*>(own.data())),
                                  Uint32(own.size() * sizeof(std::int16_t)));
        } else {
            // An empty clip still gets one silent frame, so that it plays and ends like any
            // other.
            std::size_t frames = std::max<std::size_t>(1, clip->frameCount());
            c.pcm.assign(frames * 2, 0);
            convertInto(*clip, c.pcm);
            c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                        Uint32(c.pcm.size() * sizeof(Sint16)));
        }
        if (!c.chunk) {
            log::error("audio: cannot prepare \"" + clip->name() + "\": " + Mix_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = c.chunk;
        chunks_.emplace(clip.get(), std::move(c));
        return chunk;
    }

    // Converted copies of clips that nobody else holds any more (no voice, no library).
    void releaseUnusedChunks() {
        for (auto it = chunks_.begin(); it != chunks_.end();) {
            if (it->second.clip.use_count() > 1) {
                ++it;
                continue;
            }
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        }
    }

    // The audio thread holds a pointer to it, so it stays put for the device's life.
    std::unique_ptr<MixState> mix_;
    std::vector<VoiceId> owners_;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, Converted> chunks_;
    VoiceId nextId_ = 1;
    int channelCount_ = 0;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

}  // namespace

AudioDeviceResult openSdlAudioDevice() {
    if (gDeviceOpen) return {nullptr, "an audio device is already open"};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return {nullptr, std::string("cannot start the sound system: ") + SDL_GetError()};
    // No format changes allowed: SDL converts to whatever the hardware wants, so the mixer and
    // the byte counting always see 16-bit stereo at the clips' rate.
    int opened =
        Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0);
    if (opened != 0) {
        std::string error = std::string("cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {nullptr, error};
    }
    gDeviceOpen = true;
    return {std::make_unique<SdlAudioDevice>(), {}};
}

}  // namespace lk
