#pragma once
// Whether a windowless control's next paint covers every pixel of its bounds whatever lies beneath
// (a picture that fills them, a face drawn from its cache): its parent then skips painting there.
// A picture control answers from its picture; other controls answer CM_PAINTSOPAQUE (Result 1).
#include "platform/forms/Controls.h"
#include "platform/forms/Messages.h"

constexpr Cardinal CM_PAINTSOPAQUE = CM_BASE + 0x70;

bool PaintsOpaque(TControl& control);
