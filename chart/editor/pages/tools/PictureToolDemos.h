#pragma once
// The tool gallery's demo rows of the arrow, magnify, anti-alias and 3-D text tools.
void RegisterPictureToolDemos();
void UnregisterPictureToolDemos();
