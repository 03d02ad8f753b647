// This program starts a JVM (the promotion address carries the platform side's device identifier).
#include "JvmSanitizerOptions.h"
