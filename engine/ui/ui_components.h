// Registers the UI kit's component types so that scene files can name them.
#pragma once

namespace lk {

void registerUiComponents();

}  // namespace lk
