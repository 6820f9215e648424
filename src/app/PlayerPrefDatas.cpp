/*
 * Moves the player's settings between a plain struct and the preference store. Loading starts from
 * the struct's defaults and lets each stored key replace its own, with the volumes checked on the
 * way. Saving sets the values one by one and then asks the store to write itself out.
 */
#include "app/PlayerPrefDatas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace Zolvar {

namespace {
void Load(const char* key, bool& out) {
    // Without the key, out keeps the default it came in with; any stored number but 0 reads as
    // true.
    if (eng::PlayerPrefs::HasKey(key)) out = eng::PlayerPrefs::GetInt(key) != 0;
}
// A volume is a fraction of full loudness; one stored outside 0..1 (an edited file) is brought inside.
void LoadVolume(const char* key, float& out) {
    if (!eng::PlayerPrefs::HasKey(key)) return;
    const float stored = eng::PlayerPrefs::GetFloat(key, out);
    // clamp cannot mend a NaN, so a value that is not finite gives way to the default: 1.5 becomes
    // 1, while NaN leaves out as it was.
    const float kept = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : out;
    if (kept != stored)
        eng::Log::Warning("prefs.json: the volume " + std::to_string(stored) + " is outside 0 to 1; " + std::to_string(kept) +
                          " is used");
    out = kept;
}
}  // namespace

PlayerPrefDatas PlayerPrefDatas::LoadDatas() {
    PlayerPrefDatas d;
    Load(PlayerPrefKey::soundActive, d.soundActive);
    Load(PlayerPrefKey::vibrationActive, d.vibrationActive);
    LoadVolume(PlayerPrefKey::sfxVolume, d.sfxVolume);
    LoadVolume(PlayerPrefKey::musicVolume, d.musicVolume);
    Load(PlayerPrefKey::enableOENotifications, d.enableOENotifications);
    Load(PlayerPrefKey::firstTimeOEPopup, d.firstTimeOEPopup);
    return d;
}

bool PlayerPrefDatas::SaveDatas() const {
    eng::PlayerPrefs::SetInt(PlayerPrefKey::soundActive, soundActive ? 1 : 0);
    eng::PlayerPrefs::SetInt(PlayerPrefKey::vibrationActive, vibrationActive ? 1 : 0);
    eng::PlayerPrefs::SetFloat(PlayerPrefKey::sfxVolume, sfxVolume);
    eng::PlayerPrefs::SetFloat(PlayerPrefKey::musicVolume, musicVolume);
    eng::PlayerPrefs::SetInt(PlayerPrefKey::firstTimeOEPopup, firstTimeOEPopup ? 1 : 0);
    return eng::PlayerPrefs::Save();
}

}  // namespace Zolvar
