#include "JvmSanitizerOptions.h"
