#pragma once
// The tool gallery's demo rows of the light, surface nearest, transpose and palette legend tools.
void RegisterGridToolDemos();
void UnregisterGridToolDemos();
