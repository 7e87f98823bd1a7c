// Makes the advertising component classes known by name to scene files.
#pragma once

namespace lk {

void registerAdsComponents();

}  // namespace lk
