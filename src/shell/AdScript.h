#pragma once
// AdScript: the advert hooks on the persistent shell object. There is no advert provider, so
// adverts are never active and nothing runs the hooks yet.

#include "platform/core/Component.h"
#include "tools/HandlerList.h"

namespace zr {

class AdScript : public Component {
  public:
    static inline bool adsActive = false;        // adverts are available
    static inline HandlerList<bool> afterInter;  // run after an interstitial advert
};

}  // namespace zr
