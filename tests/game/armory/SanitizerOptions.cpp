// This program starts a JVM (the armory shows advertisements through the scripted platform side).
#include "JvmSanitizerOptions.h"
