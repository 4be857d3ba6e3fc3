#pragma once

#include "engine/templates/Element.h"

namespace cellworks {

// Expands one use of a style or an included template. `definition` has one child, the body, and its
// attributes are the parameters with their defaults. Attributes of `use` fill the parameters or else override
// those of the body's root. Its children take the place of <Content/>, or are appended to the root, as every
// <With> is.
Element ApplyMacro(const Element& definition, const Element& use);

}  // namespace cellworks
