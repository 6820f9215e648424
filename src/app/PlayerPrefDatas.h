#pragma once
// The player's audio, vibration and notification settings, kept in the preference store.
namespace Zolvar {

struct PlayerPrefKey {
    static constexpr const char* soundActive = "muM46mbgv4674mblh353";
    static constexpr const char* vibrationActive = "kb457hfj343jbj3535l2";
    static constexpr const char* sfxVolume = "35ljnmh3546754jkbj078jh";
    static constexpr const char* musicVolume = "387649jvukg3563jv2gvhjkh";
    static constexpr const char* enableOENotifications = "mihsd5fg74df2gh1df5g7h";
    static constexpr const char* firstTimeOEPopup = "sfg57d3g496z8edf32g1sdhs";
    static constexpr const char* Language = "lhzgr8762lkhgL254386hkkdf";
};

struct PlayerPrefDatas {
    bool soundActive = true;
    bool vibrationActive = true;
    float sfxVolume = 1.0f;
    float musicVolume = 1.0f;
    bool enableOENotifications = false;  // read at load only, never written back
    bool firstTimeOEPopup = true;

    // The defaults, overwritten by every key the store holds.
    static PlayerPrefDatas LoadDatas();
    // Writes the five saved settings to the store and the store to disk; false when the disk write
    // failed.
    bool SaveDatas() const;
};

}  // namespace Zolvar
