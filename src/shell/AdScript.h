#pragma once
// AdScript: the advert hooks on the persistent shell object. There is no advert provider, so
// adverts are never active and nothing runs the hooks yet. A provider added later must raise
// afterInter after an interstitial and onReward after a rewarded advert.

#include <string>

#include "platform/core/Component.h"
#include "tools/HandlerList.h"

namespace zr {

class AdScript : public Component {
  public:
    static inline bool adsActive = false;        // adverts are available
    static inline bool isRewardReady = false;    // a rewarded advert is ready
    static inline HandlerList<bool> afterInter;  // run after an interstitial advert
    static inline HandlerList<bool> onReward;    // run when a rewarded advert pays out

    // No provider: these do nothing.
    static void StartInterstitial(const std::string& placement);
    static void StartBanner();
    static void StopBanner();
    // When rewards are free: onReward with true, then onReward is emptied. Otherwise nothing.
    static void StartReward(const std::string& placement);

  private:
    static inline bool free = false;  // rewards are granted without an advert
};

}  // namespace zr
