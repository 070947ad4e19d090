/*
 * Passes game events from whoever raises them to the handlers subscribed to them. Each Call method
 * hands its arguments unchanged to Raise on one static handler list, and neither checks nor stores
 * them. No event triggers another here, so a caller that needs two effects must raise both.
 * ClearAll is the one method that alters the lists.
 */
#include "tools/BusSystem.h"

namespace zr {

// The sign is not checked: -25 reaches the handlers as -25.
void BusSystem::CallAddMoneys(std::int32_t amount) {
    OnAddMoneys.Raise(amount);
}
// Does not raise OnSetMoneys; listeners of that list hear nothing from this call alone.
void BusSystem::CallResetMoneys() {
    OnResetMoneys.Raise();
}
// Old balance first. Equal values are raised too, as nothing compares them.
void BusSystem::CallSetMoneys(std::int32_t oldMoney, std::int32_t newMoney) {
    OnSetMoneys.Raise(oldMoney, newMoney);
}
void BusSystem::CallChangeCameraType(PlayerCameraTypes playerCameraType, float duration) {
    OnChangeCameraType.Raise(playerCameraType, duration);
}
// hitPerson is not tested for null before it goes to the handlers.
void BusSystem::CallSetCameraFollow(PlayerCameraTypes playerCameraType, Transform* hitPerson) {
    OnSetCameraFollow.Raise(playerCameraType, hitPerson);
}
void BusSystem::CallSetFinishLinePosition(float value) {
    OnSetFinishLinePosition.Raise(value);
}
void BusSystem::CallPlayerArriveFinishLine(Transform* target) {
    OnPlayerArriveFinishLine.Raise(target);
}
void BusSystem::CallSetCarType() {
    OnSetCarType.Raise();
}
// Two floats in a row: swapped arguments still compile, so keep speed before acceleration.
void BusSystem::CallSetCarMaxSpeed(float maxSpeed, float acceleration) {
    OnSetCarMaxSpeed.Raise(maxSpeed, acceleration);
}
void BusSystem::CallResetCarSwerve(float duration) {
    OnResetCarSwerve.Raise(duration);
}
void BusSystem::CallCollectNitro(float amount) {
    OnCollectNitro.Raise(amount);
}
// current and max travel as separate values; no ratio is formed and max is not checked against
// zero.
void BusSystem::CallSetNitroFill(float current, float max, float duration) {
    OnSetNitroFill.Raise(current, max, duration);
}
void BusSystem::CallGetCombo() {
    OnGetCombo.Raise();
}
void BusSystem::CallSetCarSpeedMeter(float current, float max) {
    OnSetCarSpeedMeter.Raise(current, max);
}
// Duration first, then multiplier; both are floats, so the compiler will not catch a swap.
void BusSystem::CallHitBrake(float breakDuration, float breakMultiplier) {
    OnHitBrake.Raise(breakDuration, breakMultiplier);
}
void BusSystem::CallCarDead(CarDeadTypes deadType) {
    OnCarDead.Raise(deadType);
}
void BusSystem::CallSetSpline(SplinePath* spline) {
    OnSetSpline.Raise(spline);
}
void BusSystem::CallMovePlayerPosition(Transform* target, float duration, Ease ease) {
    OnMovePlayerPosition.Raise(target, duration, ease);
}
void BusSystem::CallIncreaseCarForwardPos(float amount, float duration) {
    OnIncreaseCarForwardPos.Raise(amount, duration);
}
// Body and wheels have separate lists, so resetting both takes this call and
// CallResetCarWheelRotation.
void BusSystem::CallResetCarBodyRotation(float duration, Ease ease) {
    OnResetCarBodyRotation.Raise(duration, ease);
}
void BusSystem::CallResetCarWheelRotation(float duration, Ease ease) {
    OnResetCarWheelRotation.Raise(duration, ease);
}
void BusSystem::CallControlCarParts() {
    OnControlCarParts.Raise();
}
// The three upgrade events carry no level or price, so a handler that needs one must get it
// elsewhere.
void BusSystem::CallUpgradePower() {
    OnUpgradePower.Raise();
}
void BusSystem::CallUpgradeBoost() {
    OnUpgradeBoost.Raise();
}
void BusSystem::CallUpgradeIncome() {
    OnUpgradeIncome.Raise();
}
void BusSystem::CallRefreshUpgradeValues() {
    OnRefreshUpgradeValues.Raise();
}
// feedbackType is sent even when random is true; the choice between them is left to the handlers.
void BusSystem::CallActivateCollectFeedback(FeedbackTypes feedbackType, bool random) {
    OnActivateCollectFeedback.Raise(feedbackType, random);
}
// This list's name has no On prefix, unlike the others.
void BusSystem::CallDeActivateAllCollectFeedbacks() {
    DeActivateAllCollectFeedbacks.Raise();
}
void BusSystem::CallCreateEnemyKillCounterText() {
    OnCreateEnemyKillCounterText.Raise();
}
void BusSystem::CallActivateControlBoostTutorial() {
    OnActivateControlBoostTutorial.Raise();
}
void BusSystem::CallDeActivateBoostTutorial() {
    OnDeActivateBoostTutorial.Raise();
}
void BusSystem::CallActivateObstacleTutorial(ObstacleTutorials obstacleTutorial) {
    OnActivateObstacleTutorial.Raise(obstacleTutorial);
}
void BusSystem::CallDeActivateTutorialArrows() {
    OnDeActivateTutorialArrows.Raise();
}

// Every event has its own line here, so a new list in the header needs one too, or its handlers
// would outlast the clearing. Afterwards a component hears nothing until it subscribes again.
void BusSystem::ClearAll() {
    OnAddMoneys.Clear();
    OnResetMoneys.Clear();
    OnSetMoneys.Clear();
    OnChangeCameraType.Clear();
    OnSetCameraFollow.Clear();
    OnSetFinishLinePosition.Clear();
    OnPlayerArriveFinishLine.Clear();
    OnSetCarType.Clear();
    OnSetCarMaxSpeed.Clear();
    OnResetCarSwerve.Clear();
    OnCollectNitro.Clear();
    OnSetNitroFill.Clear();
    OnGetCombo.Clear();
    OnSetCarSpeedMeter.Clear();
    OnHitBrake.Clear();
    OnCarDead.Clear();
    OnSetSpline.Clear();
    OnMovePlayerPosition.Clear();
    OnIncreaseCarForwardPos.Clear();
    OnResetCarBodyRotation.Clear();
    OnResetCarWheelRotation.Clear();
    OnControlCarParts.Clear();
    OnUpgradePower.Clear();
    OnUpgradeBoost.Clear();
    OnUpgradeIncome.Clear();
    OnRefreshUpgradeValues.Clear();
    OnActivateCollectFeedback.Clear();
    DeActivateAllCollectFeedbacks.Clear();
    OnCreateEnemyKillCounterText.Clear();
    OnActivateControlBoostTutorial.Clear();
    OnDeActivateBoostTutorial.Clear();
    OnActivateObstacleTutorial.Clear();
    OnDeActivateTutorialArrows.Clear();
}

}  // namespace zr
