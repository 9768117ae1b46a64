#pragma once
// The sound-settings service: holds the music and effects switches (read once from the preference
// store) and sets the volumes of the music channel and of every effect channel from them. It
// survives scene changes; a copy in a later scene destroys itself when it is created.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <vector>

namespace tankrank {

class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager, engine::Component)
public:
    /// The one live settings service.
    static inline engine::Ref<AudioManager> Instance;
    /// Preference keys of the switches: 1 = on, anything else off, missing = on.
    static constexpr std::string_view BGMPrefsKey = "BgmEnabled";
    static constexpr std::string_view SFXPrefsKey = "SfxEnabled";

    /// The music channel: the audio source of the object tagged "BGM", found at start.
    engine::Ref<engine::AudioSource> bgmAudioSource;
    /// The effect channels: the audio sources of the object tagged "SFX" (and of its children,
    /// where channels 2 and 3 sit), found at start.
    std::vector<engine::Ref<engine::AudioSource>> sfxAudioSource;
    /// Music volume while music is on, 0 to 1.
    float bgmVolume = 0.25f;
    /// Effect volume while effects are on, 0 to 1.
    float sfxVolume = 0.5f;
    bool isBgmEnabled = true;
    bool isSfxEnabled = true;

    /// Music channel at bgmVolume when music is on, else 0; every effect channel likewise.
    void ApplyAudioSettings();
    /// Inverts the music switch and applies it; the preference store is left alone.
    void ToggleBGM();
    /// Inverts the effects switch and applies it; the preference store is left alone.
    void ToggleSFX();

    void Awake() override;
    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
