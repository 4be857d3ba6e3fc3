#include "shop/ShopSystem.h"

// TODO: the bodies follow once the player state exists.
namespace cellworks {

void ShopSystem::Update() {}
void ShopSystem::Init() {}
void ShopSystem::ObtainProduct(const std::string&, int, const Action& onObtained) {
  Run(onObtained);
}
void ShopSystem::ClearPasses() {}
void ShopSystem::AddADCount() {}
void ShopSystem::AssignPackage(int) {}
void ShopSystem::CheckEventPackage(int) {}
void ShopSystem::CheckEventPackageForRoulette(int) {}
void ShopSystem::ChangeEventMode() {}
void ShopSystem::CalculateCoolTimeByAbility() {}
void ShopSystem::CalculateResetCntByAbility() {}

}  // namespace cellworks
