#pragma once
// What a rewarded-video request reports to its caller; screens grant on Rewarded and unblock on Failed.

namespace Zolvar {

enum class RewardedVideoEvent { Opened = 0, Closed = 1, Rewarded = 2, Failed = 3 };

}  // namespace Zolvar
