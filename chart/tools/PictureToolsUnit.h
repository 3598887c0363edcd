#pragma once
// Registration of the arrow, magnify, anti-alias and 3-D text tools (and the anti-alias canvas
// among the canvas classes); run by the tools unit's start and stop.
void StartPictureToolsUnit();
void StopPictureToolsUnit();
