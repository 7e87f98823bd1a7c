// The effects: clicks, knocks, slides, chimes, a door, a fanfare and the rest, each built from
// a few oscillators, noise and envelopes so that every touch has its own soft answer.
#include "engine/audio/synth_sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace lk::synth {
namespace {

// The loudest an effect peaks. Each recipe's level scales it down from here so that the
// effects' loudest moments lie within a few dB of each other and well over the music; the
// sound-mix report (tools/sound_mix) holds them to that.
constexpr float kEffectPeak = 0.9f;

template <typename Sample>
Buffer render(float seconds, Sample sample) {
    Buffer out(frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = sample(float(i) / kRate);
    return out;
}

// Every effect ends the same way: faded at both ends so that neither the first nor the last
// sample jumps, then scaled so that it peaks exactly at its level, whatever the fade took.
Buffer finish(Buffer b, float level, float fadeOut = 0.03f) {
    fadeEdges(b, 0.002f, fadeOut);
    normalize(b, kEffectPeak * level);
    return b;
}

// A sine whose frequency glides exponentially from `from` to `to` over `glide` seconds.
struct Sweep {
    float from, to, glide;
    Phasor phasor;
    float next(float t) {
        float u = std::min(1.0f, t / glide);
        return sine(phasor.next(from * std::pow(to / from, u)));
    }
};

// A short bright tick of a few inharmonic partials, the core of clicks, latches and gears.
float metalTick(float t, float hz, float tau) {
    if (t < 0.0f) return 0.0f;
    double p = double(t) * hz;
    float body = sine(p) + 0.6f * sine(p * 1.47) + 0.35f * sine(p * 2.09);
    return body * percussive(t, 0.0005f, tau);
}

// The tick rings for 12 ms: any shorter and the click, the commonest answer to a touch, is
// too slight to carry over the music.
Buffer click() {
    Rng rng(101);
    OnePole hp(2500.0f);
    return finish(render(0.06f,
                         [&](float t) {
                             float noise = hp.highpass(rng.bipolar());
                             return 0.7f * metalTick(t, 2400.0f, 0.012f) +
                                    0.3f * noise * percussive(t, 0.0005f, 0.003f);
                         }),
                  1.0f, 0.015f);
}

Buffer tap() {
    Rng rng(102);
    OnePole lp(3000.0f);
    Sweep tone{1100.0f, 650.0f, 0.04f, {}};
    return finish(render(0.09f,
                         [&](float t) {
                             return 0.8f * tone.next(t) * percussive(t, 0.001f, 0.018f) +
                                    0.2f * lp.lowpass(rng.bipolar()) *
                                        percussive(t, 0.0005f, 0.004f);
                         }),
                  0.83f, 0.02f);
}

// A bell note: partials at the ratios of a small struck bar, the higher ones dying sooner.
float bell(float t, float hz) {
    if (t < 0.0f) return 0.0f;
    constexpr float ratios[] = {1.0f, 2.0f, 2.76f, 4.07f};
    constexpr float gains[] = {1.0f, 0.35f, 0.22f, 0.08f};
    constexpr float taus[] = {0.55f, 0.32f, 0.2f, 0.1f};
    float s = 0.0f;
    for (int k = 0; k < 4; ++k)
        s += gains[k] * sine(double(t) * hz * ratios[k]) * percussive(t, 0.003f, taus[k]);
    return s;
}

Buffer chime() {
    return finish(render(1.3f,
                         [](float t) {
                             return bell(t, noteHz(84.0f)) + 0.8f * bell(t - 0.11f, noteHz(91.0f));
                         }),
                  0.68f, 0.15f);
}

Buffer knock() {
    Rng rng(104);
    OnePole lp(900.0f);
    Sweep body{170.0f, 95.0f, 0.06f, {}};
    return finish(render(0.18f,
                         [&](float t) {
                             return 0.8f * body.next(t) * percussive(t, 0.002f, 0.035f) +
                                    0.5f * lp.lowpass(rng.bipolar()) *
                                        percussive(t, 0.001f, 0.012f);
                         }),
                  0.68f, 0.03f);
}

Buffer slide() {
    Rng rng(105);
    OnePole lp, hp(250.0f);
    constexpr float length = 0.45f;
    return finish(render(length,
                         [&](float t) {
                             float u = t / length;
                             lp.setCutoff(700.0f + 1600.0f * std::sin(kPi * u));
                             float swell = std::pow(std::sin(kPi * u), 2.0f);
                             return hp.highpass(lp.lowpass(rng.bipolar())) * swell;
                         }),
                  0.73f);
}

// The hinge's creak is a train of small resonant blips whose rate wanders, under a breath of
// moving air.
Buffer doorOpen() {
    Rng rng(106);
    OnePole air(380.0f), air2(600.0f);
    constexpr float length = 1.1f;
    Adsr shape{0.12f, 0.2f, 0.8f, 0.35f};
    Buffer out(frames(length));
    float t = 0.02f;
    while (t < 0.8f) {
        float rate = 38.0f + 22.0f * std::sin(2.0f * kPi * 1.4f * t);
        float gain = shape.at(t, 0.75f) * (0.7f + 0.3f * rng.uniform());
        Buffer blip = render(0.03f, [&](float u) {
            return sine(double(u) * (620.0f + 80.0f * std::sin(5.0f * t))) *
                   percussive(u, 0.0005f, 0.004f);
        });
        mixInto(out, blip, frames(t), 0.6f * gain);
        t += 1.0f / rate;
    }
    Buffer breath = render(length, [&](float u) {
        return air2.lowpass(air.lowpass(rng.bipolar())) * shape.at(u, 0.75f);
    });
    mixInto(out, breath, 0, 2.5f);
    out.resize(frames(length));
    return finish(out, 0.86f, 0.1f);
}

Buffer unlock() {
    Rng rng(107);
    OnePole hp(3000.0f);
    return finish(render(0.4f,
                         [&](float t) {
                             float noise = hp.highpass(rng.bipolar());
                             float first = metalTick(t, 3200.0f, 0.008f) +
                                           0.3f * noise * percussive(t, 0.0005f, 0.003f);
                             float second = metalTick(t - 0.16f, 2500.0f, 0.012f);
                             float clunk = t < 0.16f ? 0.0f
                                                     : sine(double(t - 0.16f) * 210.0f) *
                                                           percussive(t - 0.16f, 0.002f, 0.035f);
                             return 0.6f * first + 0.8f * second + 0.7f * clunk;
                         }),
                  1.0f, 0.05f);
}

// A soft mallet note: triangle with a touch of its octave, lightly filtered.
float mallet(float t, float hz, float tau) {
    if (t < 0.0f) return 0.0f;
    double p = double(t) * hz;
    return (triangle(p) + 0.3f * sine(2.0 * p)) * percussive(t, 0.004f, tau);
}

Buffer pickup() {
    OnePole lp(4000.0f);
    return finish(render(0.32f,
                         [&](float t) {
                             return lp.lowpass(mallet(t, noteHz(76.0f), 0.06f) +
                                               mallet(t - 0.09f, noteHz(83.0f), 0.08f));
                         }),
                  0.67f, 0.05f);
}

Buffer drop() {
    Sweep fall{520.0f, 250.0f, 0.22f, {}};
    return finish(render(0.35f,
                         [&](float t) {
                             float thump = sine(double(t) * 110.0f) * percussive(t, 0.002f, 0.05f);
                             return 0.7f * fall.next(t) * percussive(t, 0.003f, 0.09f) +
                                    0.5f * thump;
                         }),
                  0.67f, 0.05f);
}

Buffer error() {
    OnePole lp(1400.0f);
    Adsr shape{0.01f, 0.05f, 0.7f, 0.05f};
    return finish(render(0.45f,
                         [&](float t) {
                             double first = double(t) * 233.08f;
                             double second = double(t - 0.2f) * 196.0f;
                             float s = softSquare(first, 0.5f) * shape.at(t, 0.15f) +
                                       softSquare(second, 0.5f) * shape.at(t - 0.2f, 0.18f);
                             return lp.lowpass(s);
                         }),
                  0.35f, 0.03f);
}

Buffer fanfare() {
    OnePole lp(3500.0f);
    constexpr float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
    constexpr float length = 1.5f;
    return finish(
        render(length,
               [&](float t) {
                   float s = 0.0f;
                   for (int k = 0; k < 4; ++k) {
                       float start = 0.12f * float(k);
                       float u = t - start;
                       if (u < 0.0f) continue;
                       Adsr shape{0.01f, 0.15f, 0.55f, 0.35f};
                       float vibrato = k == 3 ? 0.004f * std::sin(2.0f * kPi * 5.5f * u) : 0.0f;
                       double p = double(u) * noteHz(notes[k]) * (1.0f + vibrato);
                       s += (triangle(p) + 0.3f * sine(2.0 * p)) * shape.at(u, 1.1f - start);
                   }
                   return lp.lowpass(s);
               }),
        0.79f, 0.05f);
}

Buffer swipe() {
    Rng rng(114);
    OnePole lp, hp(400.0f);
    constexpr float length = 0.28f;
    return finish(render(length,
                         [&](float t) {
                             float u = t / length;
                             lp.setCutoff(300.0f * std::pow(16.0f, u));
                             return hp.highpass(lp.lowpass(rng.bipolar())) *
                                    std::pow(std::sin(kPi * u), 1.5f);
                         }),
                  0.81f);
}

Buffer wipe() {
    Rng rng(115);
    OnePole lp(1500.0f), hp(300.0f);
    constexpr float length = 0.4f;
    return finish(render(length,
                         [&](float t) {
                             float u = t / length;
                             float rub = 0.6f + 0.4f * std::sin(2.0f * kPi * 14.0f * t);
                             return hp.highpass(lp.lowpass(rng.bipolar())) * rub *
                                    std::pow(std::sin(kPi * u), 2.0f);
                         }),
                  0.95f);
}

// Loose things rattling in a box: grains of band-limited noise at jittered intervals.
Buffer shake() {
    Rng rng(116);
    constexpr float length = 0.55f;
    Buffer out(frames(length));
    float t = 0.005f;
    while (t < length - 0.06f) {
        OnePole lp(3000.0f), hp(800.0f);
        float hz = 1500.0f + 800.0f * rng.uniform();
        Buffer grain = render(0.04f, [&](float u) {
            float noise = hp.highpass(lp.lowpass(rng.bipolar()));
            return (noise + 0.4f * sine(double(u) * hz)) * percussive(u, 0.001f, 0.01f);
        });
        mixInto(out, grain, frames(t), std::sin(kPi * t / length));
        t += 0.04f + 0.03f * rng.uniform();
    }
    out.resize(frames(length));
    return finish(out, 1.0f);
}

Buffer beep() {
    Adsr shape{0.005f, 0.02f, 0.8f, 0.04f};
    return finish(render(0.16f,
                         [&](float t) {
                             double p = double(t) * noteHz(84.0f);
                             return (sine(p) + 0.15f * sine(2.0 * p)) * shape.at(t, 0.11f);
                         }),
                  0.43f, 0.01f);
}

// A ratchet turning: ticks that speed up and slow down again over a low hum.
Buffer gear() {
    constexpr float length = 0.6f;
    Buffer out(frames(length));
    float t = 0.01f;
    int k = 0;
    while (t < length - 0.04f) {
        float u = t / length;
        Buffer tick =
            render(0.03f, [&](float v) { return metalTick(v, k % 2 ? 1800.0f : 2100.0f, 0.004f); });
        mixInto(out, tick, frames(t), 0.6f);
        t += 0.045f - 0.02f * std::sin(kPi * u);
        ++k;
    }
    Adsr hum{0.05f, 0.1f, 0.8f, 0.1f};
    Buffer low = render(
        length, [&](float v) { return softSquare(double(v) * 90.0f, 0.7f) * hum.at(v, 0.45f); });
    mixInto(out, low, 0, 0.25f);
    return finish(out, 1.0f);
}

Buffer toggleSwitch() {
    return finish(render(0.09f,
                         [](float t) {
                             float body = sine(double(t) * 400.0f) * percussive(t, 0.001f, 0.015f);
                             return 0.6f * metalTick(t, 3000.0f, 0.005f) +
                                    0.8f * metalTick(t - 0.025f, 1800.0f, 0.010f) + 0.4f * body;
                         }),
                  1.0f, 0.015f);
}

}  // namespace

const std::vector<SoundRecipe>& soundRecipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"click", click},         {"tap", tap},
        {"chime", chime},         {"knock", knock},
        {"slide", slide},         {"door_open", doorOpen},
        {"unlock", unlock},       {"pickup", pickup},
        {"drop", drop},           {"error", error},
        {"fanfare", fanfare},     {"swipe", swipe},
        {"wipe", wipe},           {"shake", shake},
        {"beep", beep},           {"gear", gear},
        {"switch", toggleSwitch},
    };
    return recipes;
}

}  // namespace lk::synth
