#include "app/PlayerPrefDatas.h"

#include "engine/platform/PreferenceStore.h"

namespace Zolvar {

namespace {
void Load(const char* key, bool& out) {
    if (eng::PlayerPrefs::HasKey(key)) out = eng::PlayerPrefs::GetInt(key) != 0;
}
void Load(const char* key, float& out) {
    if (eng::PlayerPrefs::HasKey(key)) out = eng::PlayerPrefs::GetFloat(key, out);
}
}  // namespace

PlayerPrefDatas PlayerPrefDatas::LoadDatas() {
    PlayerPrefDatas d;
    Load(PlayerPrefKey::soundActive, d.soundActive);
    Load(PlayerPrefKey::vibrationActive, d.vibrationActive);
    Load(PlayerPrefKey::sfxVolume, d.sfxVolume);
    Load(PlayerPrefKey::musicVolume, d.musicVolume);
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
