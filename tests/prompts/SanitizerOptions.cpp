// This program starts a JVM (the update prompt opens its link through the platform side).
#include "JvmSanitizerOptions.h"
