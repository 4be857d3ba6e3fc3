/*
 * Binds the places in the yard and, on creation, hides the part meant for normal stages when in
 * event mode.
 */
#include "world/map/Yard.h"

#include "app/GameRoot.h"
#include "engine/templates/Fields.h"

namespace cellworks {

CELLWORKS_COMPONENT(Yard);

void Yard::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, booksTrans, normalRouletteTrans, rouletteTrans, stakeOutJailersTrans, normalOnly);
}

void Yard::OnCreate() {
  normalOnly->SetActive(!GameRoot::isEventMode);
}

}  // namespace cellworks
