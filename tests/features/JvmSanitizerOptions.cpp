// The wheel and check-in tests start the scripted platform side on a JVM: the sanitizers leave its
// signals to it.
#include "../bridge/JvmSanitizerOptions.h"
