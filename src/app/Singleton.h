#pragma once

#include "engine/core/Object.h"

namespace cellworks::Quv {

// The base of the one root object, reached through `Instance` while the game runs.
template <class T>
using Singleton = Service<T>;

// The base of a data asset, which the root object owns and loads once, before anything reads it.
template <class T>
using SingletonScriptableObject = Service<T>;

}  // namespace cellworks::Quv
