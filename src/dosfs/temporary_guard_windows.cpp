#include "dosfs/temporary_guard.hpp"

namespace dosfs {

// The host has no such signals to guard against.
void guard_temporaries() {}

signals_held::signals_held() = default;
signals_held::~signals_held() = default;

}  // namespace dosfs
