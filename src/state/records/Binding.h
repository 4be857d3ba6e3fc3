#pragma once

#include "engine/core/Observable.h"

namespace cellworks {

// Sets `property` from its column, and has every later change written back.
template <class T>
void BindColumn(Owner record, Observable<T>& property, T& column) {
  property.Set(column);
  property.OnChange(std::move(record), [&column](const T& value) { column = value; });
}

}  // namespace cellworks
