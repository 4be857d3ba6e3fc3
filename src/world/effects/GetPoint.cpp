/*
 * Shows an earned amount with a plus sign in front and plays the pop-up animation; the doubling
 * mark appears only while a boost runs and the amount is not from the roulette.
 */
#include "world/effects/GetPoint.h"

#include "app/GameRoot.h"
#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Label.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(GetPoint);

void GetPoint::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, EarnMoneyText, DoubleText, ani);
}

void GetPoint::Show(const std::string& EarnMoneyTxt, bool isRoulette) const {
  SetActive(true);
  EarnMoneyText->SetText('+' + EarnMoneyTxt);
  DoubleText->SetActive(!isRoulette && GameRoot::Instance().UserData.isInBoost());
  ani->Play("Component_GetPointEffect");
}

}  // namespace cellworks
