// Every action class at once, for code that builds action trees.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/BezierActions.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/EaseActions.h"
#include "engine/core/FadeActions.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Repeat.h"
#include "engine/core/RotateActions.h"
#include "engine/core/ScaleActions.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
