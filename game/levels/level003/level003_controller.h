// The third room, a charging puzzle: open the electric box, connect the charger, raise the
// breaker lever while the charger is connected, wait for the charge, pull the plug, and touch
// the car, which drives off while the door opens.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class AudioSource;

// The steps are ordered by which colliders are on: the plug's goes on at the end of the
// charge, the car's when the plug is pulled. The scene starts both off. Every reference below
// is required: a scene that leaves one unset does not load.
class Level003Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level003Controller";
    static void describe(TypeBuilder<Level003Controller>& type);

    // Opened and closed by flipping its x scale (1 closed, -0.1 open); an audio source.
    ObjectRef elektric_box_door;
    // The charger: audio source, 2D box collider (on at start; off once connected), animator
    // with the triggers "charejAnimate" and "charejOff".
    ObjectRef zarydkaMain;
    // The charger's plug: audio source, 2D box collider.
    ObjectRef zarydkaShteker;
    // The breaker lever: down (local y below 0) at start; an audio source.
    ObjectRef rubilnik;
    // The breaker's screen, shown while the power is off.
    ObjectRef ekran_avtomata;
    // Shown once the charge is complete.
    ObjectRef teslaLight;
    // Audio source, 2D box collider.
    ObjectRef car;
    Ref<AudioSource> charejCompleteAudio;
    Ref<AudioSource> carStopedAudio;

    void openElectricBox();
    void touchZarydka();
    // Toggles the lever.
    void zarydkaPlay();
    // Drops the lever again unless the charger was connected.
    void zarydkaAutoOff();
    void charejComplete();
    void playAudioBep();
    void deleteCharejShteker();
    void Finish();
    void CarStopedAudioPlay();

protected:
    void start() override;

private:
    void lowerLever(float seconds);

    Vec3 rubilnikStartPosition;
};

// On the charger's animated object; the charge clip calls it by animation events.
class Level003CharejAnimAudio : public Component {
public:
    static constexpr const char* kTypeName = "Level003CharejAnimAudio";
    static void describe(TypeBuilder<Level003CharejAnimAudio>& type);

    Ref<AudioSource> beepAudio;

    void playAudioBeep();
    // The charge has run to its end: the light comes on and the plug can be pulled.
    void charejComplete();

protected:
    void start() override;

private:
    Ref<Level003Controller> controller;
};

}  // namespace lk
