// This program starts a JVM (the screens share, copy, open links and offerwalls through the platform side).
#include "JvmSanitizerOptions.h"
