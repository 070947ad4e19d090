/*
 * Advert calls that do nothing, except that StartReward raises onReward while free is set.
 */
#include "shell/AdScript.h"

namespace zr {

void AdScript::StartInterstitial(const std::string& /*placement*/) {}

void AdScript::StartBanner() {}

void AdScript::StopBanner() {}

void AdScript::StartReward(const std::string& /*placement*/) {
    if (!free) return;
    onReward.Raise(true);
    onReward.Clear();
}

}  // namespace zr
